// A machine for measuring the editor's own screens: the terminal's display,
// key decoder and mouse driver on a pseudo-terminal, with keys typed by the
// measurement instead of read from a terminal. Whenever the program waits,
// the machine brings the terminal up to date, as the terminal machine does,
// and then asks for the next key's bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/machine.h"
#include "platform/machine_input.h"
#include "platform/mouse_driver.h"
#include "platform/terminal/display.h"
#include "platform/terminal/input_decoder.h"
#include "pty_screen.h"

class BenchMachine : public Machine {
public:
    // The bytes the terminal sends next: one key, as terminfo names it.
    using Typist = std::function<std::string()>;

    // A pseudo-terminal of 80 x 25 with a mouse, of the named terminal type;
    // installs itself as the current machine for its lifetime. Its write
    // calls are counted (write_calls.h).
    explicit BenchMachine(const char* term = "xterm-256color");
    ~BenchMachine() override;

    // Called whenever the program waits with no key left; must give bytes.
    void TypeWith(Typist typist) { next = std::move(typist); }
    // Bytes sent to the terminal since the last call.
    // Waits until the terminal has had everything sent so far.
    size_t TakeBytes() { return pty.TakeCount(); }
    // What was sent since the last call (kept only from the first call on).
    std::string TakeText();
    // Sends bytes in one write, as a program that only answers would.
    void Answer(const std::string& bytes);
    // Frames from now on are synchronized updates, and each is checked to be
    // one: the marks around it and nothing sent outside them.
    void Synchronize();
    int Frames() const { return frames; }
    int UnwrappedFrames() const { return unwrapped; }
    // Cells the last update of the terminal had to change.
    int LastChangedCells() const { return lastChanged; }

    uint8_t ConsoleInput() override;
    [[noreturn]] void Exit(int code) override;
    uint8_t VideoMode() override { return 3; }
    void SetCursor(int row, int column) override;
    uint8_t* VideoMemory() override { return video; }
    int KeyWaiting() override { return received.KeyWaiting() ? 1 : 0; }
    void Idle() override;

    int MouseReset() override;
    void MouseStatus(int* x, int* y, int* buttons) override;
    void MouseSetPosition(int x, int y) override;

private:
    void Type();
    void CheckFrame(const std::string& sent);
    int CountChangedCells();

    PtyScreen pty;
    TerminalDisplay display;
    InputDecoder decoder;
    MachineInput received;
    Typist next;
    uint8_t video[VideoMemoryBytes] = {};
    uint8_t shown[VideoMemoryBytes] = {};
    int lastChanged = 0;
    bool synchronized = false;
    int frames = 0, unwrapped = 0;
    int cursorRow = 0, cursorColumn = 0;
};

// Asks the terminal's start-up questions on pty, answered as xterm 379 (an
// xterm TERM) or tmux 3.3a (any other) answered them, and sets display up
// with the answers.
void AskAsRecorded(PtyScreen& pty, TerminalDisplay& display, const char* term);

// A key's bytes as the terminal's description names them (kcud1, kcuf1, ...).
std::string TerminfoKey(const char* name);
