#include "platform/console/console_machine.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/scratch_files.h"
#include "platform/too_small_notice.h"
#include "platform/windows/ending_hold.h"
#include "platform/windows/utf8_console.h"
#include "platform/windows/windows_include.h"

namespace {

std::atomic<ConsoleMachine*> Active{nullptr};
std::atomic<bool> Taken{false};  // the console is ours (the handler may give it back)

[[noreturn]] void Fail(const char* what) {
    RemoveScratchFilesNow();
    if (ConsoleMachine* machine = Active.load()) machine->Leave();
    std::fprintf(stderr, "hkfedit: %s\n", what);
    std::exit(1);
}

// Ctrl+C, Ctrl+Break, closing the window, log-off and shut-down: on a
// thread of the console's. A save at work finishes first.
BOOL WINAPI EndingEvent(DWORD) {
    WaitForEndingHold();
    RemoveScratchFilesNow();
    if (ConsoleMachine* machine = Active.load()) machine->Leave();
    GiveConsoleCodePageBack();
    ExitProcess(STATUS_CONTROL_C_EXIT);
    return TRUE;
}

HANDLE Handle(void* handle) { return static_cast<HANDLE>(handle); }

// The cells of rect written to buffer at their place: one call.
bool WriteCells(HANDLE buffer, const uint8_t* video, const CellRect& rect, int top) {
    std::vector<ConsoleCell> cells(size_t(rect.Width() * rect.Height()));
    ConsoleCells(video, rect, cells.data());
    std::vector<CHAR_INFO> out(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        out[i].Char.UnicodeChar = wchar_t(cells[i].glyph);
        out[i].Attributes = cells[i].attributes;
    }
    SMALL_RECT region{SHORT(rect.left), SHORT(top + rect.top), SHORT(rect.right), SHORT(top + rect.bottom)};
    return WriteConsoleOutputW(buffer, out.data(), COORD{SHORT(rect.Width()), SHORT(rect.Height())}, COORD{0, 0},
                               &region) != 0;
}

}  // namespace

ConsoleMachine::~ConsoleMachine() { Leave(); }

void ConsoleMachine::TakeOver() {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE), out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD inMode = 0, outMode = 0;
    if (!GetConsoleMode(in, &inMode) || !GetConsoleMode(out, &outMode))
        Fail("standard input and output must be a console");
    std::fflush(stdout);
    HANDLE own = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (own == INVALID_HANDLE_VALUE) Fail("cannot make a console screen buffer");
    // The window may not be larger than its buffer: shrink it first.
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(own, &info)) {
        SMALL_RECT window{0, 0, SHORT(std::min(info.srWindow.Right - info.srWindow.Left, ScreenColumns - 1)),
                          SHORT(std::min(info.srWindow.Bottom - info.srWindow.Top, ScreenRows - 1))};
        SetConsoleWindowInfo(own, TRUE, &window);
    }
    SetConsoleScreenBufferSize(own, COORD{ScreenColumns, ScreenRows});
    SMALL_RECT whole{0, 0, ScreenColumns - 1, ScreenRows - 1};
    SetConsoleWindowInfo(own, TRUE, &whole);
    SetConsoleMode(own, ENABLE_PROCESSED_OUTPUT);
    input = in;
    userBuffer = out;
    buffer = own;
    inputModeBefore = inMode;
    frame.Invalidate();
    Active = this;
    SetConsoleCtrlHandler(EndingEvent, TRUE);
    SetConsoleActiveScreenBuffer(own);
    // Quick-edit off (it would take the mouse); Ctrl+C stays an event.
    SetConsoleMode(in, ENABLE_PROCESSED_INPUT | ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
    Taken = true;
}

bool ConsoleMachine::GiveBack(const uint8_t* video, bool keepImage) {
    if (!Taken.exchange(false)) return false;
    if (keepImage) KeepImage(video);
    SetConsoleActiveScreenBuffer(Handle(userBuffer));
    // Mouse records meant for the editor would reach the shell.
    FlushConsoleInputBuffer(Handle(input));
    SetConsoleMode(Handle(input), inputModeBefore);
    CloseHandle(Handle(buffer));
    buffer = nullptr;
    return true;
}

// The last image below what the user's buffer held, with its colours.
void ConsoleMachine::KeepImage(const uint8_t* video) {
    HANDLE user = Handle(userBuffer);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(user, &info)) return;
    std::wstring room(ScreenRows, L'\n');
    if (info.dwCursorPosition.X > 0) room += L'\n';
    DWORD written = 0;
    WriteConsoleW(user, room.c_str(), DWORD(room.size()), &written, nullptr);
    if (!GetConsoleScreenBufferInfo(user, &info)) return;
    int top = info.dwCursorPosition.Y - ScreenRows;
    if (top < 0) top = 0;
    WriteCells(user, video, CellRect{0, 0, ScreenRows - 1, ScreenColumns - 1}, top);
}

bool ConsoleMachine::WindowLargeEnough() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(Handle(buffer), &info)) return true;
    int columns = info.srWindow.Right - info.srWindow.Left + 1, rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (columns >= ScreenColumns && rows >= ScreenRows) {
        if (Input().Hidden()) frame.Invalidate();
        Input().Hide(false);
        return true;
    }
    Input().Hide(true);
    frame.Invalidate();
    std::string notice = TooSmallNotice(rows, columns);
    DWORD done = 0;
    COORD corner{info.srWindow.Left, info.srWindow.Top};
    FillConsoleOutputCharacterW(Handle(buffer), L' ', ScreenCells, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(Handle(buffer), 0x07, ScreenCells, COORD{0, 0}, &done);
    WriteConsoleOutputCharacterA(Handle(buffer), notice.data(), DWORD(notice.size()), corner, &done);
    CONSOLE_CURSOR_INFO cursor{25, FALSE};
    SetConsoleCursorInfo(Handle(buffer), &cursor);
    return false;
}

void ConsoleMachine::Present(const uint8_t* video, int cursorRow, int cursorColumn) {
    if (!WindowLargeEnough()) return;
    CellRect rect;
    // A write that fails leaves its cells to the next frame.
    if (frame.Changed(video, &rect) && WriteFrame(rect)) {
        frame.Shown(video);
        ++framesWritten;
        lastFrame = rect;
    }
    bool visible = cursorRow >= 0 && cursorRow < ScreenRows && cursorColumn >= 0 && cursorColumn < ScreenColumns;
    CONSOLE_CURSOR_INFO cursor{25, visible ? TRUE : FALSE};
    SetConsoleCursorInfo(Handle(buffer), &cursor);
    if (visible) SetConsoleCursorPosition(Handle(buffer), COORD{SHORT(cursorColumn), SHORT(cursorRow)});
}

bool ConsoleMachine::WriteFrame(const CellRect& rect) { return WriteCells(Handle(buffer), VideoMemory(), rect, 0); }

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
                frame.Invalidate();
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
