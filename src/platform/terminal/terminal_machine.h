// The terminal machine: the real program's machine on Linux, the terminal
// driver beneath the machine body. Shows the video memory
// in the terminal whenever the program waits, turns the terminal's input
// into DOS console bytes and mouse-driver state, and sleeps while nothing
// happens. The terminal is taken over only when the program first reads
// input, and is always given back as it was.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/blink_clock.h"
#include "platform/machine_body.h"
#include "platform/terminal/display.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/signals_internal.h"
#include "platform/terminal/terminal_quirks.h"

struct screen;

class TerminalMachine : public MachineBody {
public:
    TerminalMachine() = default;
    ~TerminalMachine() override { Leave(); }

    uint8_t VideoMode() override;

private:
    void TakeOver() override;
    bool GiveBack(const uint8_t* video, bool keepImage) override;
    void Present(const uint8_t* video, int cursorRow, int cursorColumn) override;
    bool TakeInput(bool wait) override;
    bool HasMouse() override { return mouse != MouseMode::Off; }

    using Clock = std::chrono::steady_clock;

    void Resized();
    // What the terminal sent before a resize was signalled, taken before
    // the resize is handled: dropped while the screen is hidden or when
    // the terminal was too small at any of the signals, else it acts on
    // the screen it was typed at. True when something was taken.
    bool TakeBeforeResize(const ResizeNews& resize, DecodedInput& input);
    void ReadTerminal(DecodedInput& input);
    void Decode(const char* bytes, size_t length, DecodedInput& input);
    bool Deliver(DecodedInput& input);
    ColourDepth TerminalDepth();

    int depthKnown = 0;
    ColourDepth depth = ColourDepth::Sixteen;
    MouseMode mouse = MouseMode::Off;
    bool altPrefix = false;     // Alt asked for as an Esc prefix
    bool synchronized = false;  // the frames are synchronized updates

    screen* terminal = nullptr;
    FILE* cursesOutput = nullptr;
    int resizePipe = -1;
    TerminalDisplay display{Damage()};
    InputDecoder decoder;
    Clock::time_point escapeDeadline{};
    BlinkClock blink;
};
