// The terminal machine: the real program's machine. Shows the video memory
// in the terminal whenever the program waits, turns the terminal's input
// into DOS console bytes and mouse-driver state, and sleeps while nothing
// happens. The terminal is taken over only when the program first reads
// input, and is always given back as it was.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/terminal/display.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/signals_internal.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_quirks.h"

struct screen;

class TerminalMachine : public Machine {
public:
    TerminalMachine();
    ~TerminalMachine() override;

    uint8_t ConsoleInput() override;
    void PrintText(const char* text) override;
    void PrintError(const char* text) override;
    [[noreturn]] void Exit(int code) override;

    uint8_t VideoMode() override;
    void SetCursor(int row, int column) override;
    uint8_t* VideoMemory() override { return video; }
    int KeyWaiting() override;
    void KeepScreenOnExit(bool keep) override { keepScreen = keep; }
    void Idle() override;

    int MouseReset() override;
    void MouseStatus(int* x, int* y, int* buttons) override;
    void MouseSetPosition(int x, int y) override;

private:
    using Clock = std::chrono::steady_clock;

    void Enter();
    void Leave();
    void Show();
    void Resized();
    // Reads and decodes input; with wait, sleeps until something arrives.
    // True when keys or mouse reports came.
    bool TakeInput(bool wait);
    // What the terminal sent before a resize was signalled, taken before
    // the resize is handled: dropped while the screen is hidden or when
    // the terminal was too small at any of the signals, else it acts on
    // the screen it was typed at. True when something was taken.
    bool TakeBeforeResize(const ResizeNews& resize, DecodedInput& input);
    void ReadTerminal(DecodedInput& input);
    void Decode(const char* bytes, size_t length, DecodedInput& input);
    bool Deliver(DecodedInput& input);
    bool BlinkDue();
    int BlinkTimeout(int timeout);
    ColourDepth TerminalDepth();

    uint8_t video[VideoMemoryBytes] = {};
    int cursorRow = 0, cursorColumn = 0;
    bool keepScreen = false;
    std::string pendingText;    // printed while the screen was ours; shown at the end
    std::string pendingErrors;  // the same for standard error
    bool entered = false;
    int depthKnown = 0;
    ColourDepth depth = ColourDepth::Sixteen;
    MouseMode mouse = MouseMode::Off;
    bool altPrefix = false;     // Alt asked for as an Esc prefix
    bool synchronized = false;  // the frames are synchronized updates

    screen* terminal = nullptr;
    FILE* cursesOutput = nullptr;
    int resizePipe = -1;
    TerminalDisplay display;
    InputDecoder decoder;
    Clock::time_point escapeDeadline{};
    // The VGA's blink: 32 frames of 70 Hz on, as many off.
    static constexpr std::chrono::milliseconds BlinkPhase{457};
    Clock::time_point blinkDeadline{};
    TerminalInput received;  // what the program has not read yet
};
