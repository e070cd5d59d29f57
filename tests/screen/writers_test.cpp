/*
 * Checks the text, box and scroll writers cell by cell against a screen filled beforehand with a
 * known pattern. A typical test fills the Grid, sets the colour globals, calls one writer, then
 * compares characters, attributes and the shared WritePosition. Because a Grid character encodes
 * its column and the attribute its row, a stray or shifted write shows up as a wrong value.
 * FillPattern stores straight into the video memory, so WritePosition and the colours carry over
 * from one loop pass to the next unless the test sets them again. The last test points DrawTarget
 * at an image between guard bytes instead.
 */
#include "screen/writers.h"

#include <functional>
#include <string>

#include "screen/frames.h"
#include "screen_test.h"

namespace {

class Writers : public ScreenTest {};

// The row of the first cell picks the attribute for the whole text: BottomLineColour if that is
// row 25, CurrentAttribute otherwise.
TEST_F(Writers, BottomLineRuleIsDecidedWhereTheTextStarts) {
    CurrentAttribute = 0x1E;
    BottomLineColour = 0x4F;
    WriteText(1, 25, "AB");
    EXPECT_EQ(TextAt(1, 25, 2), "AB");
    EXPECT_EQ(AttrAt(1, 25), 0x4F);
    EXPECT_EQ(AttrAt(2, 25), 0x4F);

    // Starts on row 24 and runs on into row 25: all of it in CurrentAttribute.
    WriteText(75, 24, "0123456789");
    // Row 24 has six cells from column 75 on, so 012345 fits there and 6789 takes columns 1 to 4
    // of row 25, leaving the write position at column 5.
    EXPECT_EQ(TextAt(75, 24, 6), "012345");
    EXPECT_EQ(TextAt(1, 25, 4), "6789");
    for (int c = 75; c <= 80; ++c) EXPECT_EQ(AttrAt(c, 24), 0x1E);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(AttrAt(c, 25), 0x1E);
    EXPECT_EQ(WritePosition, CellAddress(5, 25));

    // PutChar decides by the cell it writes to, and must not leave BottomLineColour behind in
    // CurrentAttribute.
    GotoCell(10, 25);
    PutChar('Q');
    EXPECT_EQ(AttrAt(10, 25), 0x4F);
    EXPECT_EQ(CurrentAttribute, 0x1E);
}

TEST_F(Writers, PutCharPastColumn80GoesOnInTheNextRow) {
    GotoCell(80, 1);
    PutChar('x');
    EXPECT_EQ(CharAt(80, 1), 'x');
    EXPECT_EQ(WritePosition, CellAddress(1, 2));
}

TEST_F(Writers, PutTextDropsMarkerBytesPutCharKeepsThem) {
    FillPattern(Pattern::Grid);
    GotoCell(10, 3);
    // Nothing but marker bytes: the position stays and the cell keeps its Grid character, 0x30 +
    // 10 = 0x3A.
    PutText("\x1B\x1C\x1B");
    EXPECT_EQ(WritePosition, CellAddress(10, 3));
    EXPECT_EQ(CharAt(10, 3), 0x30 + 10);

    // The literals are split because a hex escape takes in every hex digit after it: joined up,
    // the B and the C would become part of the escapes before them.
    PutText(
        "A\x1B"
        "B\x1C"
        "C");
    EXPECT_EQ(TextAt(10, 3, 3), "ABC");
    EXPECT_EQ(WritePosition, CellAddress(13, 3));

    PutChar(0x1B);
    EXPECT_EQ(CharAt(13, 3), 0x1B);
}

TEST_F(Writers, PutTextInPlaceWritesEveryByteAndStaysPut) {
    CurrentAttribute = 0x2A;
    GotoCell(20, 5);
    // Four bytes including the marker, so the 3 lands in column 23; PutText would have dropped the
    // marker and put it in column 22.
    PutTextInPlace(
        "12\x1B"
        "3");
    EXPECT_EQ(TextAt(20, 5, 4),
              "12\x1B"
              "3");
    EXPECT_EQ(AttrAt(23, 5), 0x2A);
    EXPECT_EQ(WritePosition, CellAddress(20, 5));
}

TEST_F(Writers, ClearRowsGivesTheBottomLineItsColour) {
    struct Case {
        int first, last;
    };
    // The whole screen, the bottom line alone, and two rows that miss it: row 25 turns 0x4F only
    // where it is among the cleared rows, and keeps its Grid attribute 25 in the third case.
    for (Case c : {Case{1, 25}, Case{25, 25}, Case{3, 4}}) {
        FillPattern(Pattern::Grid);
        CurrentAttribute = 0x1E;
        BottomLineColour = 0x4F;
        GotoCell(7, 7);
        ClearRows(c.first, c.last);
        for (int r = 1; r <= 25; ++r) {
            bool cleared = r >= c.first && r <= c.last;
            uint8_t attribute = cleared ? (r == 25 ? 0x4F : 0x1E) : uint8_t(r);
            for (int col = 1; col <= 80; ++col) {
                // ASSERT stops at the first wrong cell; EXPECT could report up to 2000 of them.
                ASSERT_EQ(CharAt(col, r), cleared ? ' ' : 0x30 + col) << c.first << " row " << r;
                ASSERT_EQ(AttrAt(col, r), attribute) << c.first << " row " << r;
            }
        }
        EXPECT_EQ(WritePosition, CellAddress(7, 7));
    }
}

TEST_F(Writers, ShowBottomLinePutsTheCursorAfterTheText) {
    struct Case {
        std::string text;
        int cursorRow, cursorColumn;  // counted from 0
    };
    // The cursor lands at 0-based column text length of row 24. Eighty characters fill the line,
    // so the cell after them is column 0 of row 25, one row below the visible screen.
    const Case cases[] = {{"", 24, 0}, {"Esc back", 24, 8}, {std::string(80, 'k'), 25, 0}};
    for (const Case& c : cases) {
        FillPattern(Pattern::Grid);
        BottomLineColour = 0x3F;
        CurrentAttribute = 0x1E;
        ShowBottomLine(c.text.c_str());
        EXPECT_EQ(TextAt(1, 25, int(c.text.size())), c.text);
        for (int col = int(c.text.size()) + 1; col <= 80; ++col) EXPECT_EQ(CharAt(col, 25), ' ');
        for (int col = 1; col <= 80; ++col) EXPECT_EQ(AttrAt(col, 25), 0x3F);
        // The last cell before the bottom line still has its Grid attribute, so the fill did not
        // start too early.
        EXPECT_EQ(AttrAt(80, 24), 24);
        EXPECT_EQ(machine.cursorRow, c.cursorRow);
        EXPECT_EQ(machine.cursorColumn, c.cursorColumn);
    }
}

TEST_F(Writers, ClearBoxBlanksOnlyTheBoxWithoutTheBottomLineRule) {
    FillPattern(Pattern::Grid);
    CurrentAttribute = 0x5B;
    BottomLineColour = 0x4F;
    // The arguments are column, row, height and width: rows 23 to 25, columns 3 to 6. Row 25 gets
    // 0x5B like the others, and the write position ends at the start of the box's last row.
    ClearBox(3, 23, 3, 4);
    for (int r = 22; r <= 25; ++r)
        for (int c = 2; c <= 8; ++c) {
            bool inside = r >= 23 && c >= 3 && c <= 6;
            EXPECT_EQ(CharAt(c, r), inside ? ' ' : 0x30 + c) << c << "," << r;
            EXPECT_EQ(AttrAt(c, r), inside ? 0x5B : r) << c << "," << r;
        }
    EXPECT_EQ(WritePosition, CellAddress(3, 25));
}

TEST_F(Writers, EmptyBoxesWriteNothing) {
    FillPattern(Pattern::Grid);
    uint8_t before[4000];
    std::memcpy(before, machine.video, 4000);
    GotoCell(9, 9);
    // With no rows there is no last row to move to, so the write position stays where GotoCell put
    // it.
    ClearBox(5, 5, 0, 10);
    EXPECT_EQ(WritePosition, CellAddress(9, 9));
    // For a box with rows but no columns only the video memory is checked, not the write position.
    ClearBox(5, 5, 10, 0);
    PaintBox(5, 5, 0, 10, 0x11);
    PaintBox(5, 5, 10, 0, 0x11);
    EXPECT_EQ(std::memcmp(before, machine.video, 4000), 0);
}

TEST_F(Writers, PaintBoxKeepsTheCharacters) {
    FillPattern(Pattern::Grid);
    GotoCell(9, 9);
    // Rows 2 and 3, columns 10 to 14. Unlike ClearBox, painting leaves the write position alone.
    PaintBox(10, 2, 2, 5, 0x0E);
    for (int r = 1; r <= 4; ++r)
        for (int c = 9; c <= 15; ++c) {
            bool inside = r >= 2 && r <= 3 && c >= 10 && c <= 14;
            EXPECT_EQ(CharAt(c, r), 0x30 + c);
            EXPECT_EQ(AttrAt(c, r), inside ? 0x0E : r);
        }
    EXPECT_EQ(WritePosition, CellAddress(9, 9));
}

TEST_F(Writers, ScrollsMoveTheRectangleAndBlankTheRowsLeft) {
    // 0-based rectangle columns 5..27, rows 6..19; in 1-based cells
    // columns 6..28, rows 7..20.
    struct Case {
        const char* name;
        void (*scroll)(int, int, int, int, int, uint8_t);
        int shift;     // the source row of row r is r + shift
        int blankRow;  // 1-based
    };
    const Case cases[] = {{"up", ScrollUp, 1, 20}, {"down", ScrollDown, -1, 7}};
    for (const Case& c : cases) {
        FillPattern(Pattern::Grid);
        // Grid rows all hold the same characters, so a vertical move would show in the attributes
        // only. A letter per row in column 10, from 'b' in row 1 to 'z' in row 25, shows that
        // characters move too.
        for (int r = 1; r <= 25; ++r) StoreCell(CellAddress(10, r), uint8_t('a' + r), uint8_t(r));
        GotoCell(2, 2);
        c.scroll(5, 6, 27, 19, 1, 0x61);
        for (int r = 1; r <= 25; ++r)
            for (int col = 1; col <= 80; ++col) {
                bool inside = r >= 7 && r <= 20 && col >= 6 && col <= 28;
                uint8_t ch = col == 10 ? uint8_t('a' + r) : uint8_t(0x30 + col);
                uint8_t attr = uint8_t(r);
                if (inside && r == c.blankRow) {
                    ch = ' ';
                    attr = 0x61;
                } else if (inside) {
                    // Scrolling up, row 7 takes the letter 'i' and attribute 8 from row 8, and row
                    // 20 goes blank; scrolling down, row 8 takes those of row 7, and row 7 goes
                    // blank.
                    int from = r + c.shift;
                    ch = col == 10 ? uint8_t('a' + from) : uint8_t(0x30 + col);
                    attr = uint8_t(from);
                }
                ASSERT_EQ(CharAt(col, r), ch) << c.name << " " << col << "," << r;
                ASSERT_EQ(AttrAt(col, r), attr) << c.name << " " << col << "," << r;
            }
        EXPECT_EQ(WritePosition, CellAddress(2, 2));
    }
}

TEST_F(Writers, ScrollByTheWholeHeightBlanksOnlyTheRectangle) {
    for (auto scroll : {ScrollUp, ScrollDown}) {
        FillPattern(Pattern::Grid);
        // Five lines in a rectangle of two rows, 3 and 4 counted from 1: a count above the height
        // blanks both rows and must not reach rows 2 and 5.
        scroll(0, 2, 79, 3, 5, 0x70);
        for (int col = 1; col <= 80; ++col) {
            EXPECT_EQ(AttrAt(col, 2), 2);
            EXPECT_EQ(AttrAt(col, 3), 0x70);
            EXPECT_EQ(AttrAt(col, 4), 0x70);
            EXPECT_EQ(AttrAt(col, 5), 5);
        }
    }
}

TEST_F(Writers, BackdropsShadeTheirArea) {
    struct Case {
        void (*fill)();
        int left, right, top, bottom;
    };
    // Both fills have a fixed area, character and attribute: CurrentAttribute is neither used nor
    // changed, and the write position ends at the left edge of the area's last row.
    for (Case c : {Case{FillBackdrop, 2, 79, 5, 23}, Case{FillSideBackdrop, 4, 31, 6, 23}}) {
        FillPattern(Pattern::Grid);
        CurrentAttribute = 0x1E;
        c.fill();
        for (int r = 1; r <= 25; ++r)
            for (int col = 1; col <= 80; ++col) {
                bool inside = r >= c.top && r <= c.bottom && col >= c.left && col <= c.right;
                ASSERT_EQ(CharAt(col, r), inside ? 0xB2 : 0x30 + col) << col << "," << r;
                ASSERT_EQ(AttrAt(col, r), inside ? 0x07 : r) << col << "," << r;
            }
        EXPECT_EQ(WritePosition, CellAddress(c.left, 23));
        EXPECT_EQ(CurrentAttribute, 0x1E);
    }
}

// The image with guard bytes on both sides: nothing may land in them.
struct GuardedImage {
    uint8_t before[512];
    ScreenImage image;
    uint8_t after[512];
};

TEST_F(Writers, NothingIsStoredOrReadOutsideTheImage) {
    // Three times the 2000 cells of the screen, so the text runs past the end wherever it starts.
    const std::string catalogueText(6000, 'T');
    const std::function<void()> operations[] = {
        [&] { WriteText(70, 25, catalogueText.c_str()); },
        [&] { WriteText(1, 0, catalogueText.c_str()); },
        [&] {
            // Four rows above the first, 320 cells before the image, so the text crosses both ends
            // of it.
            GotoCell(1, -3);
            PutTextInPlace(catalogueText.c_str());
        },
        [&] { ShowBottomLine(catalogueText.c_str()); },
        [] {
            GotoCell(80, 25);
            PutChar('x');
            PutChar('y');
        },
        [] {
            GotoCell(1, 1);
            RetreatCells(1);
            PutChar('x');
        },
        [] { ClearRows(-2, 40); },
        [] { ClearBox(60, 20, 30, 40); },
        [] { PaintBox(-5, -5, 40, 100, 0x11); },
        [] { PaintBox(75, 25, 1, 7, 0x11); },  // one cell past the last
        [] { PaintBox(1, 0, 2, 80, 0x11); },
        [] { ScrollUp(70, 20, 90, 30, 1, 0x11); },
        [] { ScrollDown(-3, -3, 5, 3, 1, 0x11); },
        [] { DrawFrame(60, 20, 10, 30, 1); },
        [] { DrawVerticalLine(80, 20, 40, 0); },
        [] { DrawVerticalLine(1, -10, 3, 1); },
        [] { DrawHorizontalLine(26, 1, 80, 1); },
        [] { DrawShadow(70, 20, 10, 20); },
    };
    GuardedImage guarded;
    for (size_t i = 0; i < std::size(operations); ++i) {
        // Refilled for each operation, so a changed guard byte belongs to the operation named in
        // the message.
        std::memset(&guarded, 0xAA, sizeof guarded);
        DrawTarget = &guarded.image;
        operations[i]();
        for (uint8_t b : guarded.before) ASSERT_EQ(b, 0xAA) << "operation " << i;
        for (uint8_t b : guarded.after) ASSERT_EQ(b, 0xAA) << "operation " << i;
    }
    // The part inside the image is still written.
    std::memset(&guarded, 0xAA, sizeof guarded);
    DrawTarget = &guarded.image;
    WriteText(70, 25, catalogueText.c_str());
    EXPECT_EQ(guarded.image.cells[ScreenCells - 1].character, 'T');
    // Column 69 of row 25, the cell just before the text's first, is untouched: clipping at the
    // end does not shift the start.
    EXPECT_EQ(guarded.image.cells[24 * 80 + 68].character, 0xAA);
    EXPECT_EQ(guarded.image.cells[24 * 80 + 69].character, 'T');
}

}  // namespace
