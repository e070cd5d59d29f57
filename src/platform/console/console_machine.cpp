#include "platform/console/console_machine.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/scratch_files.h"
#include "platform/windows/ending_hold.h"
#include "platform/windows/utf8_console.h"
#include "platform/windows/windows_include.h"

namespace {

// Set by Enter, so that Fail and the control handler, which get no machine passed to them, can
// give the console back.
std::atomic<ConsoleMachine*> Active{nullptr};
std::atomic<bool> Taken{false};  // the console is ours (the handler may give it back)

// Leaves before printing, so that the message lands in the user's buffer and not in one about to
// be closed. When Enter fails before taking the console, Leave does nothing.
[[noreturn]] void Fail(const char* what) {
    RemoveScratchFilesNow();
    if (ConsoleMachine* machine = Active.load()) machine->Leave();
    std::fprintf(stderr, "hkfedit: %s\n", what);
    std::exit(1);
}

// Closing the window, log-off and shut-down: on a thread of the
// console's. A save at work finishes first. Ctrl+C and Ctrl+Break are keys
// that end nothing, as in a terminal.
BOOL WINAPI EndingEvent(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
    WaitForEndingHold();
    RemoveScratchFilesNow();
    if (ConsoleMachine* machine = Active.load()) machine->Leave();
    GiveConsoleCodePageBack();
    ExitProcess(STATUS_CONTROL_C_EXIT);
    return TRUE;
}

HANDLE Handle(void* handle) { return static_cast<HANDLE>(handle); }

}  // namespace

ConsoleMachine::~ConsoleMachine() { Leave(); }

void ConsoleMachine::TakeOver() {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE), out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD inMode = 0, outMode = 0;
    if (!GetConsoleMode(in, &inMode) || !GetConsoleMode(out, &outMode))
        Fail("standard input and output must be a console");
    std::fflush(stdout);
    if (!screen.Open(out)) Fail("cannot make a console screen buffer");
    input = in;
    inputModeBefore = inMode;
    Damage().Invalidate();
    Active = this;
    SetConsoleCtrlHandler(EndingEvent, TRUE);
    screen.Show();
    // Quick-edit off (it would take the mouse); processed input off, so
    // that Ctrl+C comes as a key record.
    SetConsoleMode(in, ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
    Taken = true;
}

bool ConsoleMachine::GiveBack(const uint8_t* video, bool keepImage) {
    if (!Taken.exchange(false)) return false;
    screen.Close(video, keepImage);
    // Mouse records meant for the editor would reach the shell.
    FlushConsoleInputBuffer(Handle(input));
    SetConsoleMode(Handle(input), inputModeBefore);
    return true;
}

bool ConsoleMachine::WriteCells(const uint8_t* /*video*/, const CellRect& rect) {
    if (!WriteFrame(rect)) return false;
    ++framesWritten;
    lastFrame = rect;
    return true;
}

bool ConsoleMachine::WriteFrame(const CellRect& rect) { return screen.Write(VideoMemory(), rect); }

bool ConsoleMachine::TakeInput(bool wait) {
    for (;;) {
        DWORD count = 0;
        if (!GetNumberOfConsoleInputEvents(Handle(input), &count)) Fail("cannot read the console's input");
        if (count == 0) {
            if (!wait) return false;
            // Signalled once a record is waiting; nothing polls.
            if (WaitForSingleObject(Handle(input), INFINITE) == WAIT_FAILED) Fail("cannot wait for the console");
            continue;
        }
        INPUT_RECORD records[64];
        DWORD got = 0;
        if (!ReadConsoleInputW(Handle(input), records, 64, &got)) Fail("cannot read the console's input");
        if (TakeRecords(records, got)) return true;
        if (!wait) continue;
    }
}

bool ConsoleMachine::TakeRecords(const void* read, unsigned long count) {
    const auto* records = static_cast<const INPUT_RECORD*>(read);
    bool any = false;
    DecodedInput decoded;
    for (unsigned long i = 0; i < count; ++i) {
        const INPUT_RECORD& record = records[i];
        if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
            any = Input().Take(decoded) || any;
            // The size the record tells, not the window's now: what was
            // typed after a size too small is dropped, however soon the
            // window grew again.
            COORD size = record.Event.WindowBufferSizeEvent.dwSize;
            if (size.X < ScreenColumns || size.Y < ScreenRows) {
                Input().Hide(true);
                Damage().Invalidate();
            } else {
                Show();
            }
            any = true;
        } else if (Input().Hidden()) {
            continue;  // records at the notice do nothing
        } else if (record.EventType == KEY_EVENT) {
            const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
            decoder.Key({key.bKeyDown != 0, key.wRepeatCount, key.wVirtualKeyCode, key.wVirtualScanCode,
                         char16_t(key.uChar.UnicodeChar), key.dwControlKeyState},
                        decoded.keys);
        } else if (record.EventType == MOUSE_EVENT) {
            const MOUSE_EVENT_RECORD& event = record.Event.MouseEvent;
            MouseReport report{};
            if (!TranslateMouse(
                    {event.dwMousePosition.X, event.dwMousePosition.Y, event.dwButtonState, event.dwEventFlags},
                    &report))
                continue;
            if (report.buttons != Input().mouse.Buttons()) decoder.Flush(decoded.keys);
            decoded.mouse.push_back(report);
            any = Input().Take(decoded) || any;
        }
    }
    return Input().Take(decoded) || any;
}

bool ConsoleMachine::HasMouse() {
    DWORD buttons = 0;
    return GetNumberOfConsoleMouseButtons(&buttons) && buttons > 0;
}
