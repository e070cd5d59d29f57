#include "platform/console/console_machine.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/scratch_files.h"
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

ConsoleMachine::ConsoleMachine() {
    for (int i = 0; i < 4000; i += 2) video[i + 1] = 0x07;
}

ConsoleMachine::~ConsoleMachine() { Leave(); }

void ConsoleMachine::SetCursor(int row, int column) {
    cursorRow = row;
    cursorColumn = column;
}

void ConsoleMachine::PrintText(const char* text) {
    if (!entered) return Machine::PrintText(text);
    pendingText += text;
}

void ConsoleMachine::PrintError(const char* text) {
    if (!entered) return Machine::PrintError(text);
    pendingErrors += text;
}

void ConsoleMachine::Enter() {
    if (entered) return;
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
        SMALL_RECT window{0, 0, SHORT(std::min(info.srWindow.Right - info.srWindow.Left, ConsoleColumns - 1)),
                          SHORT(std::min(info.srWindow.Bottom - info.srWindow.Top, ConsoleRows - 1))};
        SetConsoleWindowInfo(own, TRUE, &window);
    }
    SetConsoleScreenBufferSize(own, COORD{ConsoleColumns, ConsoleRows});
    SMALL_RECT whole{0, 0, ConsoleColumns - 1, ConsoleRows - 1};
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
    entered = true;
    Taken = true;
}

void ConsoleMachine::Leave() {
    if (!Taken.exchange(false)) return;
    if (keepScreen) KeepImage();
    SetConsoleActiveScreenBuffer(Handle(userBuffer));
    // Mouse records meant for the editor would reach the shell.
    FlushConsoleInputBuffer(Handle(input));
    SetConsoleMode(Handle(input), inputModeBefore);
    CloseHandle(Handle(buffer));
    buffer = nullptr;
    entered = false;
    if (!pendingText.empty()) Machine::PrintText(pendingText.c_str());
    pendingText.clear();
    if (!pendingErrors.empty()) Machine::PrintError(pendingErrors.c_str());
    pendingErrors.clear();
}

// The last image below what the user's buffer held, with its colours.
void ConsoleMachine::KeepImage() {
    HANDLE user = Handle(userBuffer);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(user, &info)) return;
    std::wstring room(ConsoleRows, L'\n');
    if (info.dwCursorPosition.X > 0) room += L'\n';
    DWORD written = 0;
    WriteConsoleW(user, room.c_str(), DWORD(room.size()), &written, nullptr);
    if (!GetConsoleScreenBufferInfo(user, &info)) return;
    int top = info.dwCursorPosition.Y - ConsoleRows;
    if (top < 0) top = 0;
    WriteCells(user, video, CellRect{0, 0, ConsoleRows - 1, ConsoleColumns - 1}, top);
}

void ConsoleMachine::Exit(int code) {
    if (entered) Show();
    Leave();
    std::exit(code);
}

bool ConsoleMachine::WindowLargeEnough() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(Handle(buffer), &info)) return true;
    int columns = info.srWindow.Right - info.srWindow.Left + 1, rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (columns >= ConsoleColumns && rows >= ConsoleRows) {
        if (small) frame.Invalidate();
        small = false;
        return true;
    }
    small = true;
    frame.Invalidate();
    char notice[96];
    std::snprintf(notice, sizeof notice, "The terminal is %d x %d; make it at least %d x %d.", columns, rows,
                  ConsoleColumns, ConsoleRows);
    DWORD done = 0;
    COORD corner{info.srWindow.Left, info.srWindow.Top};
    FillConsoleOutputCharacterW(Handle(buffer), L' ', ConsoleColumns * ConsoleRows, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(Handle(buffer), 0x07, ConsoleColumns * ConsoleRows, COORD{0, 0}, &done);
    WriteConsoleOutputCharacterA(Handle(buffer), notice, DWORD(std::min<size_t>(std::strlen(notice), size_t(columns))),
                                 corner, &done);
    CONSOLE_CURSOR_INFO cursor{25, FALSE};
    SetConsoleCursorInfo(Handle(buffer), &cursor);
    return false;
}

void ConsoleMachine::Show() {
    if (!WindowLargeEnough()) return;
    CellRect rect;
    // A write that fails leaves its cells to the next frame.
    if (frame.Changed(video, &rect) && WriteFrame(rect)) {
        frame.Shown(video);
        ++framesWritten;
        lastFrame = rect;
    }
    bool visible = cursorRow >= 0 && cursorRow < ConsoleRows && cursorColumn >= 0 && cursorColumn < ConsoleColumns;
    CONSOLE_CURSOR_INFO cursor{25, visible ? TRUE : FALSE};
    SetConsoleCursorInfo(Handle(buffer), &cursor);
    if (visible) SetConsoleCursorPosition(Handle(buffer), COORD{SHORT(cursorColumn), SHORT(cursorRow)});
}

bool ConsoleMachine::WriteFrame(const CellRect& rect) { return WriteCells(Handle(buffer), video, rect, 0); }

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
        bool any = false;
        std::string bytes;
        for (DWORD i = 0; i < got; ++i) {
            const INPUT_RECORD& record = records[i];
            if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
                // The size the record tells, not the window's now: what was
                // typed after a size too small is dropped, however soon the
                // window grew again.
                COORD size = record.Event.WindowBufferSizeEvent.dwSize;
                if (size.X < ConsoleColumns || size.Y < ConsoleRows) {
                    small = true;
                    frame.Invalidate();
                } else {
                    Show();
                }
                any = true;
            } else if (small) {
                continue;  // keys typed at the notice do nothing
            } else if (record.EventType == KEY_EVENT) {
                const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
                decoder.Key({key.bKeyDown != 0, key.wRepeatCount, key.wVirtualKeyCode, key.wVirtualScanCode,
                             char16_t(key.uChar.UnicodeChar), key.dwControlKeyState},
                            bytes);
            } else if (record.EventType == MOUSE_EVENT) {
                const MOUSE_EVENT_RECORD& event = record.Event.MouseEvent;
                MouseReport report{};
                if (!TranslateMouse(
                        {event.dwMousePosition.X, event.dwMousePosition.Y, event.dwButtonState, event.dwEventFlags},
                        &report))
                    continue;
                if (report.buttons != mouse.Buttons()) decoder.Flush(bytes);
                for (char byte : bytes) keys.push_back(uint8_t(byte));
                bytes.clear();
                mouse.Report(report);
                any = true;
            }
        }
        for (char byte : bytes) keys.push_back(uint8_t(byte));
        if (any || !bytes.empty()) return true;
        if (!wait) continue;
    }
}

int ConsoleMachine::KeyWaiting() {
    Enter();
    if (keys.empty()) TakeInput(false);
    return keys.empty() ? 0 : 1;
}

void ConsoleMachine::Idle() {
    Enter();
    Show();
    TakeInput(true);
}

uint8_t ConsoleMachine::ConsoleInput() {
    Enter();
    while (keys.empty()) Idle();
    uint8_t byte = keys.front();
    keys.pop_front();
    return byte;
}

int ConsoleMachine::MouseReset() {
    Enter();
    mouse.Reset();
    DWORD buttons = 0;
    return GetNumberOfConsoleMouseButtons(&buttons) && buttons > 0 ? 1 : 0;
}

void ConsoleMachine::MouseStatus(int* x, int* y, int* buttons) {
    *x = mouse.X();
    *y = mouse.Y();
    *buttons = mouse.Buttons();
}

void ConsoleMachine::MouseSetPosition(int x, int y) { mouse.SetPosition(x, y); }
