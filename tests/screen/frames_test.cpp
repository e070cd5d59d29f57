/*
 * Draws frames, lines and shadows into an 80 by 25 text screen and reads the cells back as text
 * and attributes. Most checks first lay down a known pattern, so that counting the cells that
 * differ from it proves nothing outside the expected shape was touched. Lines are also drawn over
 * existing characters, because the character they leave depends on what lay beneath and on whether
 * the cell is the first, an inner or the last one.
 */
#include "screen/frames.h"

#include "screen/writers.h"
#include "screen_test.h"

namespace {

class Frames : public ScreenTest {
protected:
    // Cells other than those listed as changed keep the pattern.
    int ChangedCells() const {
        // Valid only after FillPattern(Pattern::Grid), which gives each cell a character from its
        // column and an attribute from its row: cell (5, 7) holds 0x35 with attribute 7. A cell
        // counts once, whether one or both of them changed.
        int changed = 0;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                if (CharAt(c, r) != 0x30 + c || AttrAt(c, r) != r) ++changed;
        return changed;
    }
};

struct StyleCase {
    int style;
    const char* top;
    const char *left, *right;
    const char* bottom;
};

TEST_F(Frames, EveryStyleDrawsItsCharacterSet) {
    // Style 0 draws the same characters as style 3.
    const StyleCase cases[] = {
        {1, "╔════════════════════════╗", "║", "║", "╚════════════════════════╝"},
        {2, "┌────────────────────────┐", "│", "│", "└────────────────────────┘"},
        {3, "▐▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▌", "▐", "▌", "▐▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▌"},
        {0, "▐▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▌", "▐", "▌", "▐▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▌"},
    };
    for (const StyleCase& s : cases) {
        // Refilled for each style, or the previous frame would be counted as changed cells.
        FillPattern(Pattern::Grid);
        CurrentAttribute = 0x3E;
        // The 5 and 25 are distances, not sizes: from column 4 and row 6 the frame reaches column
        // 29 and row 11, so it is 26 cells wide and 6 high.
        DrawFrame(4, 6, 5, 25, s.style);
        SCOPED_TRACE(s.style);
        EXPECT_EQ(Rows(4, 6, 26), s.top);
        EXPECT_EQ(Rows(4, 11, 26), s.bottom);
        for (int r = 7; r <= 10; ++r) {
            EXPECT_EQ(Rows(4, r, 1), s.left);
            EXPECT_EQ(Rows(29, r, 1), s.right);
            EXPECT_EQ(CharAt(5, r), 0x30 + 5);  // the inside is not touched
            EXPECT_EQ(AttrAt(28, r), r);
        }
        EXPECT_EQ(AttrAt(17, 11), 0x3E);
        // Two edges of 26 cells and two sides of 4 rows make 60.
        EXPECT_EQ(ChangedCells(), 2 * 26 + 2 * 4);
        // Drawing ends with the bottom right corner in column 29, and the write position rests one
        // cell after it.
        EXPECT_EQ(WritePosition, CellAddress(30, 11));
    }
}

TEST_F(Frames, NarrowAndFlatFrames) {
    FillPattern(Pattern::Grid);
    // A distance of 0 across puts both sides in column 10, and 3 down covers rows 3 to 6.
    DrawFrame(10, 3, 3, 0, 2);
    EXPECT_EQ(Rows(10, 3, 1, 4), "┐\n│\n│\n┘");  // the right side over the left
    EXPECT_EQ(ChangedCells(), 4);

    FillPattern(Pattern::Grid);
    // One row down leaves no room for sides, so just the two edges of 5 cells are drawn.
    DrawFrame(10, 3, 1, 4, 1);
    EXPECT_EQ(Rows(10, 3, 5, 2),
              "╔═══╗\n"
              "╚═══╝");
    EXPECT_EQ(ChangedCells(), 10);
}

TEST_F(Frames, FrameOnTheBottomLineTakesItsColour) {
    CurrentAttribute = 0x1E;
    BottomLineColour = 0x4F;
    // 23 + 2 puts the bottom edge on row 25, the row that takes BottomLineColour in place of
    // CurrentAttribute.
    DrawFrame(1, 23, 2, 3, 2);
    EXPECT_EQ(AttrAt(1, 23), 0x1E);
    EXPECT_EQ(AttrAt(1, 25), 0x4F);
    EXPECT_EQ(AttrAt(3, 25), 0x4F);
}

TEST_F(Frames, LineAcrossAFrameJoinsItsEdges) {
    DrawFrame(4, 6, 5, 25, 2);
    // The fixed coordinate comes first: row 8, then columns 4 to 29. For a vertical line it is the
    // column, then the rows.
    DrawHorizontalLine(8, 4, 29, SingleLine);
    EXPECT_EQ(Rows(4, 8, 26), "├────────────────────────┤");

    // Drawn after the horizontal line so that it meets it in row 8, where the double stroke over
    // "─" gives "╫".
    DrawVerticalLine(15, 6, 11, DoubleLine);
    EXPECT_EQ(Rows(15, 6, 1, 6), "╥\n║\n╫\n║\n║\n╨");
}

struct JunctionCase {
    bool vertical;
    int kind;
    const char* under;  // what every cell of the line holds before
    const char* line;   // its first, inner and last cell after, top to bottom for a vertical line
};

TEST_F(Frames, JunctionTables) {
    const char* other = "┌";  // a corner counts as nothing of interest
    const JunctionCase cases[] = {
        {true, 0, other, "│\n│\n│"}, {true, 1, other, "║\n║\n║"}, {true, 0, "─", "┬\n┼\n┴"}, {true, 1, "─", "╥\n╫\n╨"},
        {true, 0, "═", "╤\n╪\n╧"},   {true, 1, "═", "╦\n╬\n╩"},   {false, 0, other, "───"},  {false, 1, other, "═══"},
        {false, 0, "│", "├┼┤"},      {false, 1, "│", "╞╪╡"},      {false, 0, "║", "╟╫╢"},    {false, 1, "║", "╠╬╣"},
    };
    for (const JunctionCase& j : cases) {
        SCOPED_TRACE(testing::Message() << (j.vertical ? "vertical" : "horizontal") << " kind " << j.kind << " under "
                                        << j.under);
        // Plants the same character under all three cells, with an attribute unlike the line's, so
        // both the junction and the recolouring show.
        for (int i = 0; i < 3; ++i) {
            int c = j.vertical ? 12 : 12 + i, r = j.vertical ? 5 + i : 5;
            StoreCell(CellAddress(c, r), ByteOf(j.under), 0x07);
        }
        CurrentAttribute = 0x2F;
        if (j.vertical) {
            DrawVerticalLine(12, 5, 7, j.kind);
            EXPECT_EQ(Rows(12, 5, 1, 3), j.line);
            EXPECT_EQ(AttrAt(12, 6), 0x2F);
        } else {
            DrawHorizontalLine(5, 12, 14, j.kind);
            EXPECT_EQ(Rows(12, 5, 3), j.line);
            EXPECT_EQ(AttrAt(13, 5), 0x2F);
        }
    }
}

// With one cell, first and last coincide and the last wins: "┴" rather than "┬", and "╣" rather
// than "╠".
TEST_F(Frames, OneCellLineUsesTheLastCellRow) {
    StoreCell(CellAddress(3, 3), ByteOf("─"), 0x07);
    DrawVerticalLine(3, 3, 3, SingleLine);
    EXPECT_EQ(Rows(3, 3, 1), "┴");
    StoreCell(CellAddress(3, 4), ByteOf("║"), 0x07);
    DrawHorizontalLine(4, 3, 3, DoubleLine);
    EXPECT_EQ(Rows(3, 4, 1), "╣");
}

TEST_F(Frames, ReversedLineDrawsNothing) {
    FillPattern(Pattern::Grid);
    // The start, 9, lies beyond the end, 8, so the range is empty; the ends are not swapped.
    DrawVerticalLine(3, 9, 8, SingleLine);
    DrawHorizontalLine(3, 9, 8, DoubleLine);
    EXPECT_EQ(ChangedCells(), 0);
}

TEST_F(Frames, ShadowLiesRightOfAndBelowTheFrame) {
    FillPattern(Pattern::Grid);
    CurrentAttribute = 0x08;
    // Takes the frame's own position and distances. For a frame over columns 4 to 29 and rows 6 to
    // 11, the shadow is columns 30 and 31 in rows 7 to 11, plus row 12 from column 6 to 31.
    DrawShadow(4, 6, 5, 25);
    EXPECT_EQ(Rows(30, 7, 2, 5), "▓▓\n▓▓\n▓▓\n▓▓\n▓▓");
    EXPECT_EQ(Rows(6, 12, 26), "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
    for (int c = 6; c <= 31; ++c) EXPECT_EQ(AttrAt(c, 12), 0x08) << c;
    // In row 8 the pattern's attribute is 0x08 as well, but the character differs, so those cells
    // still count.
    EXPECT_EQ(ChangedCells(), 5 * 2 + 26);
}

}  // namespace
