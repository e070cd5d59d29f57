// The scripted machine: video memory in plain memory, input from a script,
// host files, and switches that make services fail on demand. Tests and
// screen drawing without a terminal run on it.
#pragma once

#include <cerrno>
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

// The file services at which a signal may be raised; Create raises it just
// after CreateTempFile made its file.
enum class FileStep { None, Create, Write, Cut, Commit };

// How many calls of a service succeed before the next ones fail; -1 is
// "never fail".
struct ScriptedFaults {
    int allocations = -1;       // AllocParagraphs
    int opens = -1;             // OpenFile
    int creations = -1;         // CreateFile, CreateNewFile, CreateTempFile, OpenForRewrite
    int writes = -1;            // WriteFile
    int cuts = -1;              // CutFile
    bool shortWrite = false;    // a failing write stores half its bytes instead of none
    int reads = -1;             // ReadFile
    bool shortRead = false;     // a failing read delivers half its bytes instead of failing
    int commits = -1;           // CommitFile
    int replacements = -1;      // ReplaceFile
    int directoryCommits = -1;  // CommitDirectory
    // The errno with which a service fails once its allowance is spent.
    int error = EIO;
    // A descriptor, or -1: ReplaceFile writes one byte to it and then waits
    // for good, so that a test can kill a save whose temporary file is
    // complete.
    int holdReplacement = -1;
    // A signal raised just before the signalCall-th call (from 1) of the
    // service signalAt, which then runs as usual; 0 for none.
    int signal = 0;
    FileStep signalAt = FileStep::None;
    int signalCall = 1;
};

class ScriptedMachine : public Machine {
public:
    ScriptedMachine();
    ~ScriptedMachine() override;

    // The script, consumed in order whenever the program waits.
    void Keys(const std::string& bytes);  // console bytes, extended keys as 0 and scan code
    void MouseMove(int dx, int dy);       // driver units
    void MouseButtons(int buttons);       // new button state
    bool ScriptDone() const { return script.empty() && keys.empty(); }

    ScriptedFaults faults;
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

    int OpenFile(const char* name) override;
    int CreateFile(const char* name) override;
    int CreateNewFile(const char* name) override;
    int CreateTempFile(const char* beside, std::string* tempName) override;
    long ReadFile(int handle, void* buffer, uint32_t count) override;
    long WriteFile(int handle, const void* buffer, uint32_t count) override;
    int CommitFile(int handle) override;
    int OpenForRewrite(const char* name) override;
    int CutFile(int handle, uint32_t length) override;
    int ReplaceFile(int* handle, const char* from, const char* to, std::string* oldCopy) override;
    int CommitDirectory(const char* name) override;
    // The faults' errno in words when the last service a fault could fail
    // did fail by one.
    const char* FileErrorText() override;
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

private:
    bool Allowed(int& allowance);
    bool faulted = false;
    void RaiseAt(FileStep step);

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
