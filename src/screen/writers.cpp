/*
 * Writes texts, boxes and scrolls into the DrawTarget. The text writers and FillBox go through
 * PutCell, which stores at the shared write position and steps on, so a PutText or PutChar carries
 * on where the last one stopped. ClearRows, PaintBox and the scrolls address their cells directly
 * and leave that position alone. Cells outside the image are skipped one by one, and the rest of
 * the drawing still appears.
 */
#include "screen/writers.h"

#include <cstring>

#include "platform/code_page_437.h"
#include "platform/text_bytes.h"
#include "screen/screen_model.h"

namespace {

constexpr uint8_t Space = 0x20;

// What a text or character starting at the write position is written in.
uint8_t AttributeHere() { return RowOf(WritePosition) == ScreenRows ? BottomLineColour : CurrentAttribute; }

// The position moves on even when the store is dropped, so a text that starts outside the image
// still enters it at the right cell.
void PutCell(uint8_t character, uint8_t attribute) {
    StoreCell(WritePosition, character, attribute);
    AdvanceCells(1);
}

// width cells of one character from (column, r) on, for each row of the box;
// the write position ends on the first cell of the last row.
void FillBox(int column, int row, int height, int width, uint8_t character, uint8_t attribute) {
    for (int r = row; r < row + height; ++r) {
        GotoCell(column, r);
        ScreenCell* first = WritePosition;
        for (int i = 0; i < width; ++i) PutCell(character, attribute);
        WritePosition = first;
    }
}

// A scroll copies one row's cells left..right (0-based) to another row.
void CopyRowCells(int left, int right, int from, int to) {
    for (int c = left; c <= right; ++c) {
        const ScreenCell* source = CellInTarget(CellAddress(c + 1, from + 1));
        // A source outside the image leaves the target cell unchanged.
        if (source) StoreCell(CellAddress(c + 1, to + 1), source->character, source->attribute);
    }
}

void BlankRowCells(int left, int right, int row, uint8_t attribute) {
    for (int c = left; c <= right; ++c) StoreCell(CellAddress(c + 1, row + 1), Space, attribute);
}

// The number of rows a scroll moves, at most the rectangle's height; 0 for
// nothing to do.
int ScrollLines(int left, int top, int right, int bottom, int lines) {
    if (left > right || top > bottom || lines <= 0) return 0;
    return lines > bottom - top + 1 ? bottom - top + 1 : lines;
}

}  // namespace

void PutText(const char* text) {
    // Chosen once for the whole text: one that starts on row 24 and runs on to row 25 keeps
    // CurrentAttribute there. PutChar chooses anew for each character.
    uint8_t attribute = AttributeHere();
    for (const char* p = text; *p; ++p) {
        uint8_t byte = uint8_t(*p);
        if (IsMarkerByte(byte)) continue;
        PutCell(byte, attribute);
    }
}

void PutChar(uint8_t character) { PutCell(character, AttributeHere()); }

void WriteText(int column, int row, const char* text) {
    GotoCell(column, row);
    PutText(text);
}

void WriteFitted(int column, int row, const char* text, int cells) {
    char fitted[ScreenColumns + 1];
    // Keeps n within the buffer, with one byte left for the closing zero. With cells at 0 or below
    // nothing is written, but the write position still moves to (column, row).
    if (cells > ScreenColumns) cells = ScreenColumns;
    int n = 0;
    for (const char* p = text ? text : ""; *p && n < cells; ++p) {
        uint8_t byte = uint8_t(*p);
        if (IsMarkerByte(byte)) continue;
        fitted[n++] = *p;
    }
    fitted[n] = 0;
    WriteText(column, row, fitted);
}

void WriteInside(int column, int row, const char* text, int first, int last) {
    if (column < first) column = first;
    // With column 60 and last 70 there is room for 11 cells; a column beyond last leaves none, and
    // nothing is written.
    WriteFitted(column, row, text, last - column + 1);
}

int TextCells(const char* text) {
    int cells = 0;
    for (const char* p = text ? text : ""; *p; ++p)
        if (!IsMarkerByte(uint8_t(*p))) ++cells;
    return cells;
}

void WriteGlyphs(int column, int row, const char* utf8) {
    char bytes[ScreenColumns + 1];
    int n = 0;
    int length = int(std::strlen(utf8));
    for (int at = 0; at < length && n < ScreenColumns;) {
        char32_t character = '?';
        int used = DecodeUtf8(utf8 + at, length - at, &character);
        // Without a step of at least one byte the loop would never end on bytes that do not
        // decode.
        if (used == 0) used = 1;
        int byte = UnicodeToCp437(character);
        // A zero byte would also end the text early, so it becomes "?" too.
        bytes[n++] = char(byte > 0 ? byte : '?');
        at += used;
    }
    bytes[n] = 0;
    WriteText(column, row, bytes);
}

void WriteRun(int column, int row, uint8_t character, int count) {
    GotoCell(column, row);
    for (int i = 0; i < count; ++i) PutChar(character);
}

void PutTextInPlace(const char* text) {
    int written = 0;
    for (const char* p = text; *p; ++p, ++written) PutChar(uint8_t(*p));
    // PutChar takes one cell per byte, so going back by the byte count lands on the starting cell.
    RetreatCells(written);
}

void ShowBottomLine(const char* text) {
    ClearRows(ScreenRows, ScreenRows);
    WriteText(1, ScreenRows, text);
    // The cursor follows the text; after 80 characters that is row 26, where it is hidden.
    PlaceCursorAtWritePosition();
}

void ClearRows(int firstRow, int lastRow) {
    for (int r = firstRow; r <= lastRow; ++r) {
        uint8_t attribute = r == ScreenRows ? BottomLineColour : CurrentAttribute;
        BlankRowCells(0, ScreenColumns - 1, r - 1, attribute);
    }
}

void ClearBox(int column, int row, int height, int width) {
    FillBox(column, row, height, width, Space, CurrentAttribute);
}

void PaintBox(int column, int row, int height, int width, uint8_t attribute) {
    for (int r = row; r < row + height; ++r) {
        // A row inside the image at once; one that reaches past it cell by cell.
        if (ScreenCell* cells = CellsInTarget(column, r, width)) {
            for (int i = 0; i < width; ++i) cells[i].attribute = attribute;
            continue;
        }
        for (int c = column; c < column + width; ++c) {
            if (ScreenCell* cell = CellInTarget(CellAddress(c, r))) cell->attribute = attribute;
        }
    }
}

void ScrollUp(int left, int top, int right, int bottom, int lines, uint8_t attribute) {
    lines = ScrollLines(left, top, right, bottom, lines);
    if (!lines) return;
    for (int r = top + lines; r <= bottom; ++r) CopyRowCells(left, right, r, r - lines);
    for (int r = bottom - lines + 1; r <= bottom; ++r) BlankRowCells(left, right, r, attribute);
}

void ScrollDown(int left, int top, int right, int bottom, int lines, uint8_t attribute) {
    lines = ScrollLines(left, top, right, bottom, lines);
    if (!lines) return;
    // The mirror case goes from the bottom up: with the same numbers rows 4, 3, 2 move to 6, 5, 4.
    for (int r = bottom - lines; r >= top; --r) CopyRowCells(left, right, r, r + lines);
    for (int r = top; r < top + lines; ++r) BlankRowCells(left, right, r, attribute);
}

// Height comes before width: rows 5 to 23, columns 2 to 79.
void FillBackdrop() { FillBox(2, 5, 19, 78, DarkShade, ShadeColour); }

// Rows 6 to 23, columns 4 to 31.
void FillSideBackdrop() { FillBox(4, 6, 18, 28, DarkShade, ShadeColour); }
