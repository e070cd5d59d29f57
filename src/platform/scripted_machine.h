// The scripted machine: video memory in plain memory, input from a script,
// the host's files and memory. Tests and screen drawing without a terminal
// run on it; the tests' fault switches sit on top of it (tests/support).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/machine.h"

// Thrown by Exit so that a test sees the end of the program.
struct ScriptedExit {
    int code;
};

// Thrown when the program waits for input that the script does not hold.
struct ScriptExhausted {};

class ScriptedMachine : public Machine {
public:
    ScriptedMachine();
    ~ScriptedMachine() override;

    // The script, consumed in order whenever the program waits.
    void Keys(const std::string& bytes);  // console bytes, extended keys as 0 and scan code
    void MouseMove(int dx, int dy);       // driver units
    void MouseButtons(int buttons);       // new button state
    bool ScriptDone() const { return script.empty() && keys.empty(); }

    uint8_t videoMode = 3;
    bool mousePresent = false;
    int mouseX = 0, mouseY = 0, mouseButtons = 0;
    int cursorRow = 0, cursorColumn = 0;
    bool keepScreen = false;
    std::string printed;  // what went to standard output
    std::string errors;   // what went to standard error
    uint8_t video[VideoMemoryBytes] = {};
    int blocksInUse = 0;  // memory blocks not yet freed
    // The files whose directories CommitDirectory flushed, in order, each
    // with what the file held then.
    struct DirectoryCommit {
        std::string file;
        std::string held;
    };
    std::vector<DirectoryCommit> flushedDirectories;
    int idleCalls = 0;

    int CommitDirectory(const char* name) override;
    void* AllocParagraphs(uint16_t paragraphs) override;
    int FreeParagraphs(void* block) override;

    uint8_t ConsoleInput() override;
    void PrintText(const char* text) override;
    void PrintError(const char* text) override;
    [[noreturn]] void Exit(int code) override;
    uint8_t VideoMode() override { return videoMode; }
    void SetCursor(int row, int column) override;
    uint8_t* VideoMemory() override { return video; }
    int KeyWaiting() override { return keys.empty() ? 0 : 1; }
    void KeepScreenOnExit(bool keep) override { keepScreen = keep; }
    void Idle() override;
    int MouseReset() override;
    void MouseStatus(int* x, int* y, int* buttons) override;
    void MouseSetPosition(int x, int y) override;

protected:
    // Adds the file to flushedDirectories, with what it holds now.
    void NoteDirectoryCommit(const char* name);

private:
    struct Step {
        enum Kind { Bytes, Move, Buttons } kind;
        std::string bytes;
        int dx = 0, dy = 0, buttons = 0;
    };
    std::deque<Step> script;
    std::deque<uint8_t> keys;
};

// A ScriptedMachine that installs itself for its lifetime.
class InstalledScriptedMachine : public ScriptedMachine {
public:
    InstalledScriptedMachine() { UseMachine(this); }
    ~InstalledScriptedMachine() override { UseMachine(nullptr); }
};
