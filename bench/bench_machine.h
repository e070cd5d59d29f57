// A machine for measuring the editor's own screens: the terminal's display,
// key decoder and mouse driver on a pseudo-terminal, with keys typed by the
// measurement instead of read from a terminal: a driver beneath the machine
// body, as the terminal machine is. Whenever the program waits, the machine
// brings the terminal up to date and then asks for the next key's bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/machine_body.h"
#include "platform/terminal/display.h"
#include "platform/terminal/input_decoder.h"
#include "pty_screen.h"

class BenchMachine : public MachineBody {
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

    [[noreturn]] void Exit(int code) override;
    uint8_t VideoMode() override { return 3; }

private:
    // The pseudo-terminal is the bench's from the start, and never given back.
    void TakeOver() override {}
    bool GiveBack(const uint8_t*, bool) override { return false; }
    void Present(const uint8_t* video, int cursorRow, int cursorColumn) override;
    // Waiting is asking for the next key's bytes.
    bool TakeInput(bool wait) override;
    bool HasMouse() override { return true; }

    int CountChangedCells(const uint8_t* video);
    void CheckFrame(const std::string& sent);

    PtyScreen pty;
    TerminalDisplay display{Damage()};
    InputDecoder decoder;
    Typist next;
    uint8_t shown[VideoMemoryBytes] = {};
    int lastChanged = 0;
    bool synchronized = false;
    int frames = 0, unwrapped = 0;
};

// Asks the terminal's start-up questions on pty, answered as xterm 379 (an
// xterm TERM) or tmux 3.3a (any other) answered them, and sets display up
// with the answers.
void AskAsRecorded(PtyScreen& pty, TerminalDisplay& display, const char* term);

// A key's bytes as the terminal's description names them (kcud1, kcuf1, ...).
std::string TerminfoKey(const char* name);
