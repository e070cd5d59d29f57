// The console machine: the real program's machine on Windows. Runs in a
// console screen buffer of its own (80 x 25), shows the video memory there
// whenever the program waits, turns the console's key and mouse records
// into DOS key bytes and mouse-driver state, and sleeps on the input handle
// while nothing happens. The console is taken over only when the program
// first reads input, and is given back as it was (buffer, modes, cursor)
// on every way out: normal exit, and Ctrl+C, Ctrl+Break, closing the
// window, log-off and shut-down through a console control handler, which
// ends the program with the status STATUS_CONTROL_C_EXIT (0xC000013A).
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/console/console_frame.h"
#include "platform/console/console_input.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"

class ConsoleMachine : public Machine {
public:
    ConsoleMachine();
    ~ConsoleMachine() override;

    uint8_t ConsoleInput() override;
    void PrintText(const char* text) override;
    void PrintError(const char* text) override;
    [[noreturn]] void Exit(int code) override;

    uint8_t VideoMode() override { return 3; }
    void SetCursor(int row, int column) override;
    uint8_t* VideoMemory() override { return video; }
    int KeyWaiting() override;
    void KeepScreenOnExit(bool keep) override { keepScreen = keep; }
    void Idle() override;

    int MouseReset() override;
    void MouseStatus(int* x, int* y, int* buttons) override;
    void MouseSetPosition(int x, int y) override;

    // Gives the console back; safe to call more than once and from the
    // control handler's thread.
    void Leave();
    // WriteConsoleOutputW calls so far (one per frame that changed).
    long FramesWritten() const { return framesWritten; }
    // The cells the last of them wrote.
    CellRect LastFrame() const { return lastFrame; }

protected:
    // Writes the cells of rect to the console in one call; false when it failed.
    virtual bool WriteFrame(const CellRect& rect);

private:
    void Enter();
    void Show();
    // True when the window shows all 80 x 25 cells; else the notice.
    bool WindowLargeEnough();
    void KeepImage();
    // Reads the waiting records; with wait, sleeps until one arrives. True
    // when keys or mouse state came.
    bool TakeInput(bool wait);

    uint8_t video[4000] = {};
    int cursorRow = 0, cursorColumn = 0;
    bool keepScreen = false;
    std::string pendingText, pendingErrors;
    bool entered = false;
    bool small = false;
    long framesWritten = 0;
    CellRect lastFrame;

    void* input = nullptr;       // the console's input handle
    void* userBuffer = nullptr;  // the buffer the user had
    void* buffer = nullptr;      // ours
    unsigned long inputModeBefore = 0;
    FrameDiff frame;
    ConsoleKeyDecoder decoder;
    std::deque<uint8_t> keys;
    MouseDriver mouse;
};
