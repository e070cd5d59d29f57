// The colour table: a grid of the 128 colours with a blink flag, on the
// left of the screen, previewing the colour under its cursor.
#include "colour/colour_table.h"

#include "catalogue/text_numbers.h"
#include "colour/live_preview.h"
#include "input/event_reader.h"
#include "input/key_codes.h"
#include "screen/drawing_state.h"
#include "screen/frames.h"
#include "screen/screen_model.h"
#include "screen/screen_save.h"
#include "screen/writers.h"

namespace {

// The window: a frame from (4, 5) to (29, 22) around 16 rows of 8 cells.
constexpr int WindowColumn = 4, WindowRow = 5, WindowHeight = 17, WindowWidth = 25;
constexpr int SubtitleRow = WindowRow + WindowHeight;

// The cursor stands on the middle column of a cell.
constexpr int FirstX = 6, LastX = 27, FirstY = 6, LastY = 21;
constexpr int CellWidth = 3;
constexpr int GridColumns = 8, GridRows = 16;
constexpr int BlinkBit = 0x80;

constexpr uint8_t CellSquare = 0xFE;
constexpr uint8_t TitleOpen = 0xB4;   // ┤
constexpr uint8_t TitleClose = 0xC3;  // ├

// The title line holds the two brackets and at most 24 characters between
// them, from corner to corner; the centring puts up to 22 over the inside.
constexpr int TitleCells = WindowWidth + 1 - 2;
constexpr int TitleCentre = ColourLabelRoom;
static_assert(TitleCentre == WindowWidth - 3);

struct TableCursor {
    int x = FirstX, y = FirstY;
    bool blink = false;
};

int AttributeAt(const TableCursor& cursor) {
    return (cursor.x - 4) / CellWidth + GridColumns * (cursor.y - FirstY) + (cursor.blink ? BlinkBit : 0);
}

// Bright white on the background of the cursor's row.
uint8_t MarkColour(int y) { return uint8_t(0x0F + 16 * ((y - FirstY) / 2)); }

void PutCharAt(int column, int row, uint8_t character, uint8_t attribute) {
    SetAttribute(attribute);
    GotoCell(column, row);
    PutChar(character);
}

void DrawMarks(int x, int y) {
    PutCharAt(x - 1, y, '[', MarkColour(y));
    PutCharAt(x + 1, y, ']', MarkColour(y));
}

void ClearMarks(int x, int y) {
    PutCharAt(x - 1, y, ' ', MarkColour(y));
    PutCharAt(x + 1, y, ' ', MarkColour(y));
}

void DrawCells(bool blink) {
    const char cell[] = {' ', char(CellSquare), ' ', 0};
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c) {
            SetAttribute(uint8_t(GridColumns * r + c + (blink ? BlinkBit : 0)));
            WriteText(FirstX - 1 + CellWidth * c, FirstY + r, cell);
        }
}

// "┤text├" centred on the frame line; a text too long for the line is cut
// to what fits, and the marker bytes, which take no cell, are left out.
void WriteFrameTitle(int row, const char* text) {
    int cells = TextCells(text);
    if (cells > TitleCells) cells = TitleCells;
    int column = WindowColumn + 1 + (TitleCentre - cells) / 2;
    GotoCell(column, row);
    PutChar(TitleOpen);
    WriteFitted(column + 1, row, text, cells);
    PutChar(TitleClose);
}

void DrawWindow(const char* title, const char* subtitle) {
    SetAttribute(MenuColour);
    DrawFrame(WindowColumn, WindowRow, WindowHeight, WindowWidth, SingleFrame);
    WriteFrameTitle(WindowRow, title ? title : "");
    if (subtitle && *subtitle) WriteFrameTitle(SubtitleRow, subtitle);
    DrawShadow(WindowColumn, WindowRow, WindowHeight, WindowWidth);
}

TableCursor StartCursor(int start) {
    TableCursor cursor;
    cursor.blink = (start & BlinkBit) != 0;
    int value = start & (BlinkBit - 1);
    cursor.x = FirstX + CellWidth * (value % GridColumns);
    cursor.y = FirstY + value / GridColumns;
    return cursor;
}

// Moves the cursor for a cursor key; any other key leaves it.
void MoveCursor(TableCursor& cursor, KeyCode key) {
    if (key == KeyDown && cursor.y < LastY) ++cursor.y;
    if (key == KeyUp && cursor.y > FirstY) --cursor.y;
    if (key == KeyRight && cursor.x < LastX) cursor.x += CellWidth;
    if (key == KeyLeft && cursor.x > FirstX) cursor.x -= CellWidth;
}

// The key loop; returns the chosen attribute or -1.
int RunTable(TableCursor cursor) {
    for (;;) {
        GotoCell(1, ScreenRows);
        KeyCode key = ReadEvent(10, 5, KeyEnter, KeyEsc, KeySpace);
        if (key == KeyEsc) return -1;
        if (key == KeyEnter) return AttributeAt(cursor);
        if (key == KeySpace || key == KeyTab || key == KeyBackTab) {
            cursor.blink = !cursor.blink;
            DrawCells(cursor.blink);
            DrawMarks(cursor.x, cursor.y);
            PreviewColour(uint8_t(AttributeAt(cursor)));
            continue;
        }
        TableCursor before = cursor;
        MoveCursor(cursor, key);
        if (cursor.x == before.x && cursor.y == before.y) continue;
        PreviewColour(uint8_t(AttributeAt(cursor)));
        ClearMarks(before.x, before.y);
        DrawMarks(cursor.x, cursor.y);
    }
}

}  // namespace

int PickColour(const char* title, const char* subtitle, int start) {
    ScreenSaveSlot slot;
    if (!SaveScreen(ColourTableSlot, &slot)) return ScreenNotSaved;
    int result;
    {
        SavedUiColours keep;
        DrawWindow(title, subtitle);
        TableCursor cursor = StartCursor(start);
        DrawCells(cursor.blink);
        PreviewColour(uint8_t(AttributeAt(cursor)));
        DrawMarks(cursor.x, cursor.y);
        result = RunTable(cursor);
        RestoreScreen(&slot);
    }
    UseNormalColour();
    return result;
}
