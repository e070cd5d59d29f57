// The body every real machine shares: the video memory, the cursor, what
// was printed while the screen is the program's, the keys and the mouse
// driver's state, and the order of taking the device over and giving it
// back. A machine is this body and a driver beneath it: the driver takes
// its device over and gives it back, presents the video memory with the
// cursor, reads input into Input(), and waits. A device written a
// rectangle of cells at a time leaves the damage tracking and the
// too-small notice to the body (the default Present) and only writes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/damage.h"
#include "platform/machine.h"
#include "platform/machine_input.h"
#include "platform/text_screen.h"

class MachineBody : public Machine {
public:
    uint8_t ConsoleInput() override;
    // While the device is the program's, printed text waits for the end.
    void PrintText(const char* text) override;
    void PrintError(const char* text) override;
    // The device is given back (the last image kept where asked for), then
    // the program ends.
    [[noreturn]] void Exit(int code) override;

    void SetCursor(int row, int column) override;
    uint8_t* VideoMemory() override { return videoBytes; }
    int KeyWaiting() override;
    void KeepScreenOnExit(bool keep) override { keepScreen = keep; }
    // Presents the screen, then waits for input unless a button change
    // already waits: the program polls the buttons between idles, so it
    // sees every press and every release once, however many came at once.
    void Idle() override;

    int MouseReset() override;
    void MouseStatus(int* x, int* y, int* buttons) override;
    void MouseSetPosition(int x, int y) override;

    // Gives the device back and prints what waited; does nothing when the
    // device is not the program's. Drivers call it from their destructors.
    void Leave();

protected:
    MachineBody();

    // The device becomes the program's; called once, at the first received.
    virtual void TakeOver() = 0;
    // Gives the device back as it was, with video as the last image where
    // keepImage; false when it was not the program's.
    virtual bool GiveBack(const uint8_t* video, bool keepImage) = 0;
    // Brings the device up to date with video and the cursor (row and
    // column counted from 0; hidden when off the 80 x 25 image). The
    // default: the notice while the device is too small (what comes is
    // then dropped), else the rectangle of cells that changed since the
    // image last written out, then the cursor.
    virtual void Present(const uint8_t* video, int cursorRow, int cursorColumn);
    // Reads what the device sent into Input(); with wait, sleeps until
    // something arrives. True when keys or mouse state came.
    virtual bool TakeInput(bool wait) = 0;
    // Whether the device has a mouse; after TakeOver.
    virtual bool HasMouse() = 0;

    // The default Present's device calls. Whether the device shows all
    // 80 x 25 cells; rows and columns: its size.
    virtual bool DeviceFits(int* /*rows*/, int* /*columns*/) { return true; }
    // Writes the cells of rect in video; false when the write failed (the
    // cells are then sent again with the next frame).
    virtual bool WriteCells(const uint8_t* /*video*/, const CellRect& /*rect*/) { return false; }
    // The notice alone on the device, the cursor hidden.
    virtual void ShowNotice(const std::string& /*notice*/) {}
    virtual void PlaceCursor(int /*row*/, int /*column*/) {}
    // The image last written out whole, and what changed since: the one
    // tracker of the machine, which the default Present and a driver's
    // own renderer both commit to only once the cells are out.
    FrameDiff& Damage() { return damage; }

    void Enter();
    void Show() { Present(videoBytes, askedRow, askedColumn); }
    bool Entered() const { return entered; }
    MachineInput& Input() { return received; }

private:
    uint8_t videoBytes[VideoMemoryBytes] = {};
    int askedRow = 0, askedColumn = 0;  // where the cursor goes
    bool keepScreen = false;
    bool entered = false;
    std::string pendingText;    // printed while the device was the program's
    std::string pendingErrors;  // the same for standard error
    MachineInput received;
    FrameDiff damage;
};
