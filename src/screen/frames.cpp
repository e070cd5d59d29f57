/*
 * Draws frames, ruled lines and shadows by placing the write position and putting box characters
 * of code page 437. Height and width are distances between opposite edges, so a frame covers width
 * + 1 columns and height + 1 rows. Frames overwrite whatever is there, while lines first read each
 * cell and choose a junction that joins a crossing line, so a frame has to be drawn before the
 * lines that meet it. OpenWindow combines clearing, frame and shadow.
 */
#include "screen/frames.h"

#include <cstdint>

#include "platform/text_screen.h"
#include "screen/screen_model.h"
#include "screen/writers.h"

namespace {

struct FrameCharacters {
    uint8_t topLeft, topRight, bottomLeft, bottomRight, top, bottom, left, right;
};

constexpr FrameCharacters DoubleFrameSet{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA, 0xBA};
constexpr FrameCharacters SingleFrameSet{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3, 0xB3};
constexpr FrameCharacters HalfBlockFrameSet{0xDE, 0xDD, 0xDE, 0xDD, 0xDF, 0xDC, 0xDE, 0xDD};

const FrameCharacters& FrameSet(int style) {
    if (style == DoubleFrame) return DoubleFrameSet;
    if (style == SingleFrame) return SingleFrameSet;
    // Any other style value ends up here.
    return HalfBlockFrameSet;
}

enum LinePosition { FirstCell = 0, InnerCell = 1, LastCell = 2 };

// Junction tables: by position on the line, then by LineKind, plus 2 over a
// single crossing line, plus 4 over a double one.
using JunctionTable = uint8_t[3][6];

// A double line ending on a single horizontal one has index 1 + 2 = 3 in the last row and gives
// 0xD0.
constexpr JunctionTable VerticalJunctions = {
    {0xB3, 0xBA, 0xC2, 0xD2, 0xD1, 0xCB},
    {0xB3, 0xBA, 0xC5, 0xD7, 0xD8, 0xCE},
    {0xB3, 0xBA, 0xC1, 0xD0, 0xCF, 0xCA},
};

constexpr JunctionTable HorizontalJunctions = {
    {0xC4, 0xCD, 0xC3, 0xC6, 0xC7, 0xCC},
    {0xC4, 0xCD, 0xC5, 0xD8, 0xD7, 0xCE},
    {0xC4, 0xCD, 0xB4, 0xB5, 0xB6, 0xB9},
};

constexpr uint8_t SingleHorizontal = 0xC4, DoubleHorizontal = 0xCD;
constexpr uint8_t SingleVertical = 0xB3, DoubleVertical = 0xBA;

// The last cell wins over the first on a line of one cell.
LinePosition PositionOn(int at, int first, int last) {
    if (at == last) return LastCell;
    return at == first ? FirstCell : InnerCell;
}

// A line's character for one cell, from what the cell holds now.
uint8_t Junction(const JunctionTable& table, LinePosition position, int kind, uint8_t under, uint8_t singleCrossing,
                 uint8_t doubleCrossing) {
    int index = kind == SingleLine ? 0 : 1;
    // Only plain line characters count as crossings; over a corner or an existing junction the
    // plain line character is put.
    if (under == singleCrossing)
        index += 2;
    else if (under == doubleCrossing)
        index += 4;
    return table[position][index];
}

void PutCharAt(int column, int row, uint8_t character) {
    GotoCell(column, row);
    PutChar(character);
}

void PutRun(uint8_t character, int count) {
    for (int i = 0; i < count; ++i) PutChar(character);
}

}  // namespace

void DrawFrame(int column, int row, int height, int width, int style) {
    const FrameCharacters& set = FrameSet(style);
    PutCharAt(column, row, set.topLeft);
    // Continues in the cell after the corner: with column 10 and width 5 the corners are at 10 and
    // 15 and the run fills 11 to 14.
    PutRun(set.top, width - 1);
    PutCharAt(column + width, row, set.topRight);
    for (int r = row + 1; r < row + height; ++r) {
        PutCharAt(column, r, set.left);
        PutCharAt(column + width, r, set.right);
    }
    PutCharAt(column, row + height, set.bottomLeft);
    PutRun(set.bottom, width - 1);
    PutCharAt(column + width, row + height, set.bottomRight);
}

void DrawVerticalLine(int column, int topRow, int bottomRow, int kind) {
    for (int r = topRow; r <= bottomRow; ++r) {
        uint8_t under = CharacterAt(CellAddress(column, r));
        PutCharAt(column, r,
                  Junction(VerticalJunctions, PositionOn(r, topRow, bottomRow), kind, under, SingleHorizontal,
                           DoubleHorizontal));
    }
}

void DrawHorizontalLine(int row, int leftColumn, int rightColumn, int kind) {
    for (int c = leftColumn; c <= rightColumn; ++c) {
        // Has to be read before PutCharAt replaces it.
        uint8_t under = CharacterAt(CellAddress(c, row));
        PutCharAt(c, row,
                  Junction(HorizontalJunctions, PositionOn(c, leftColumn, rightColumn), kind, under, SingleVertical,
                           DoubleVertical));
    }
}

// For column 10, row 5, height 3 and width 20 the right part covers columns 31 and 32 in rows 6 to
// 8, and the bottom run covers row 9 from 12 to 32, so the two meet at the corner.
void DrawShadow(int column, int row, int height, int width) {
    static const char RightPart[] = {char(DarkShade), char(DarkShade), 0};
    for (int r = row + 1; r <= row + height; ++r) WriteText(column + width + 1, r, RightPart);
    GotoCell(column + 2, row + height + 1);
    PutRun(DarkShade, width + 1);
}

void OpenWindow(int column, int row, int height, int width, int style) {
    // Clearing takes the same box as the frame, so it has to come first.
    ClearBox(column, row, height, width);
    DrawFrame(column, row, height, width, style);
    DrawShadow(column, row, height, width);
}
