// The console machine: the real program's machine on Windows, the console
// driver beneath the machine body. Runs in a console screen buffer of its
// own (80 x 25), shows the video memory there whenever the program waits,
// turns the console's key and mouse records
// into DOS key bytes and mouse-driver state, and sleeps on the input handle
// while nothing happens. The console is taken over only when the program
// first reads input, and is given back as it was (buffer, modes, cursor)
// on every way out: normal exit, and Ctrl+C, Ctrl+Break, closing the
// window, log-off and shut-down through a console control handler, which
// ends the program with the status STATUS_CONTROL_C_EXIT (0xC000013A).
#pragma once

#include <cstdint>

#include "platform/console/console_frame.h"
#include "platform/console/console_input.h"
#include "platform/console/console_screen.h"
#include "platform/machine_body.h"

class ConsoleMachine : public MachineBody {
public:
    ConsoleMachine() = default;
    ~ConsoleMachine() override;

    uint8_t VideoMode() override { return 3; }

    // WriteConsoleOutputW calls so far (one per frame that changed).
    long FramesWritten() const { return framesWritten; }
    // The cells the last of them wrote.
    CellRect LastFrame() const { return lastFrame; }

protected:
    // Writes the cells of rect to the console in one call; false when it failed.
    virtual bool WriteFrame(const CellRect& rect);

private:
    void TakeOver() override;
    // Safe to call more than once and from the control handler's thread.
    bool GiveBack(const uint8_t* video, bool keepImage) override;
    bool TakeInput(bool wait) override;
    bool HasMouse() override;
    bool DeviceFits(int* rows, int* columns) override { return screen.WindowLargeEnough(rows, columns); }
    bool WriteCells(const uint8_t* video, const CellRect& rect) override;
    void ShowNotice(const std::string& notice) override { screen.ShowNotice(notice); }
    void PlaceCursor(int row, int column) override { screen.PlaceCursor(row, column); }
    // The records of one read; true when keys or mouse state came.
    bool TakeRecords(const void* records, unsigned long count);

    long framesWritten = 0;
    CellRect lastFrame;

    ConsoleScreen screen;
    void* input = nullptr;  // the console's input handle
    unsigned long inputModeBefore = 0;
    ConsoleKeyDecoder decoder;
};
