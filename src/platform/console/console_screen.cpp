/*
 * Runs a second console screen buffer beside the user's and copies video memory into it. Open must
 * succeed before the other methods, since they work on the handle it stores; Show then makes that
 * buffer the visible one, and Close switches back and releases it. Normal drawing and the last
 * image left in the user's buffer go through the same cell-writing function, with a different
 * target buffer and top row.
 */
#include "platform/console/console_screen.h"

#include <algorithm>
#include <vector>

#include "platform/console/console_frame.h"
#include "platform/windows/windows_include.h"

namespace {

HANDLE Handle(void* handle) { return static_cast<HANDLE>(handle); }

// The cells of rect written to buffer at their place, top rows down.
bool WriteCells(HANDLE buffer, const uint8_t* video, const CellRect& rect, int top) {
    std::vector<ConsoleCell> cells(size_t(rect.Width() * rect.Height()));
    ConsoleCells(video, rect, cells.data());
    std::vector<CHAR_INFO> out(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        out[i].Char.UnicodeChar = wchar_t(cells[i].glyph);
        out[i].Attributes = cells[i].attributes;
    }
    // Both corners are included, as in CellRect; only the rows are shifted by top.
    SMALL_RECT region{SHORT(rect.left), SHORT(top + rect.top), SHORT(rect.right), SHORT(top + rect.bottom)};
    return WriteConsoleOutputW(buffer, out.data(), COORD{SHORT(rect.Width()), SHORT(rect.Height())}, COORD{0, 0},
                               &region) != 0;
}

// The last image below what the user's buffer held, with its colours.
void KeepImage(HANDLE user, const uint8_t* video) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(user, &info)) return;
    std::wstring room(ScreenRows, L'\n');
    // A cursor in mid-line needs one more line feed to spare that line: from column 5 of row 10,
    // 26 feeds lead to row 36, and the image starts at row 11.
    if (info.dwCursorPosition.X > 0) room += L'\n';
    DWORD written = 0;
    WriteConsoleW(user, room.c_str(), DWORD(room.size()), &written, nullptr);
    // Read again because the feeds moved the cursor, and at the buffer's end they scroll the text
    // instead.
    if (!GetConsoleScreenBufferInfo(user, &info)) return;
    int top = info.dwCursorPosition.Y - ScreenRows;
    // In a buffer of 25 rows the cursor is at row 24 at most, which would give -1.
    if (top < 0) top = 0;
    WriteCells(user, video, CellRect{0, 0, ScreenRows - 1, ScreenColumns - 1}, top);
}

}  // namespace

bool ConsoleScreen::Open(void* userBuffer) {
    HANDLE buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer == INVALID_HANDLE_VALUE) return false;
    // The window may not be larger than its buffer: shrink it first.
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(buffer, &info)) {
        // Right - Left is the width less one, hence the limits of 79 and 24; a smaller window
        // keeps its size.
        SMALL_RECT window{0, 0, SHORT(std::min(info.srWindow.Right - info.srWindow.Left, ScreenColumns - 1)),
                          SHORT(std::min(info.srWindow.Bottom - info.srWindow.Top, ScreenRows - 1))};
        SetConsoleWindowInfo(buffer, TRUE, &window);
    }
    SetConsoleScreenBufferSize(buffer, COORD{ScreenColumns, ScreenRows});
    SMALL_RECT whole{0, 0, ScreenColumns - 1, ScreenRows - 1};
    // The window can grow to the full image only now that the buffer has its final size.
    SetConsoleWindowInfo(buffer, TRUE, &whole);
    SetConsoleMode(buffer, ENABLE_PROCESSED_OUTPUT);
    user = userBuffer;
    own = buffer;
    return true;
}

void ConsoleScreen::Show() { SetConsoleActiveScreenBuffer(Handle(own)); }

void ConsoleScreen::Close(const uint8_t* video, bool keepImage) {
    // The image is written before the switch, so the user's buffer appears with it already in
    // place.
    if (keepImage) KeepImage(Handle(user), video);
    SetConsoleActiveScreenBuffer(Handle(user));
    CloseHandle(Handle(own));
    own = nullptr;
}

bool ConsoleScreen::Write(const uint8_t* video, const CellRect& rect) {
    return WriteCells(Handle(own), video, rect, 0);
}

bool ConsoleScreen::WindowLargeEnough(int* rows, int* columns) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    // On failure rows and columns stay unset.
    if (!GetConsoleScreenBufferInfo(Handle(own), &info)) return true;
    *columns = info.srWindow.Right - info.srWindow.Left + 1;
    *rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    return *columns >= ScreenColumns && *rows >= ScreenRows;
}

void ConsoleScreen::ShowNotice(const std::string& notice) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(Handle(own), &info)) return;
    DWORD done = 0;
    // The notice starts at the window's corner, not the buffer's: a window smaller than the buffer
    // may be scrolled away from cell 0, 0.
    COORD corner{info.srWindow.Left, info.srWindow.Top};
    FillConsoleOutputCharacterW(Handle(own), L' ', ScreenCells, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(Handle(own), 0x07, ScreenCells, COORD{0, 0}, &done);
    WriteConsoleOutputCharacterA(Handle(own), notice.data(), DWORD(notice.size()), corner, &done);
    PlaceCursor(-1, -1);
}

void ConsoleScreen::PlaceCursor(int row, int column) {
    bool visible = row >= 0 && row < ScreenRows && column >= 0 && column < ScreenColumns;
    // 25 is the percentage of the cell that the cursor fills.
    CONSOLE_CURSOR_INFO cursor{25, visible ? TRUE : FALSE};
    SetConsoleCursorInfo(Handle(own), &cursor);
    if (visible) SetConsoleCursorPosition(Handle(own), COORD{SHORT(column), SHORT(row)});
}
