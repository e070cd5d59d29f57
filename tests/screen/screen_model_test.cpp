/*
 * Checks how the video mode selects the drawing memory and the kind of display, and how colours,
 * cell positions and the cursor then behave. InitVideo reads the mode and sets the globals that
 * later drawing works with, so a change of mode takes effect through a new call. Columns and rows
 * count from one, the machine's cursor counts from zero, and a write position may leave the image
 * although reads and stores there have no effect.
 */
#include "screen/screen_model.h"

#include "screen/writers.h"
#include "screen_test.h"

namespace {

struct ModeCase {
    uint8_t mode;
    int result;
    bool drawsToVideo;
    uint8_t colourDisplay;
};

class VideoModes : public ScriptedTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(VideoModes, ChooseTheVideoMemoryAndDisplayKind) {
    const ModeCase& c = GetParam();
    // Both pointers start null, so a mode that is turned down must not leave either of them set.
    DrawTarget = nullptr;
    WritePosition = nullptr;
    // Starts as colour, so the modes expecting 0 prove that InitVideo switches it off.
    ColourDisplay = 1;
    machine.videoMode = c.mode;
    EXPECT_EQ(InitVideo(), c.result);
    ScreenImage* expected = c.drawsToVideo ? reinterpret_cast<ScreenImage*>(machine.video) : nullptr;
    EXPECT_EQ(DrawTarget, expected);
    // Writing starts at the first cell of the chosen memory.
    EXPECT_EQ(WritePosition, expected ? expected->cells : nullptr);
    EXPECT_EQ(ColourDisplay, c.colourDisplay);
}

// Modes 0 and 1 are refused. 0x83 is compared as a whole: its low bits equal mode 3, yet it counts
// as a display without colour.
INSTANTIATE_TEST_SUITE_P(Modes, VideoModes,
                         ::testing::Values(ModeCase{0, 0, false, 1}, ModeCase{1, 0, false, 1}, ModeCase{2, 1, true, 1},
                                           ModeCase{3, 1, true, 1}, ModeCase{4, 1, true, 0}, ModeCase{7, 1, true, 0},
                                           ModeCase{0x83, 1, true, 0}));

class ScreenModel : public ScreenTest {};

TEST_F(ScreenModel, ColourDisplayTakesTheColoursGiven) {
    SetUiColours(0x1E, 0x2F, 0x4A);
    EXPECT_EQ(NormalColour, 0x1E);
    EXPECT_EQ(AccentColour, 0x2F);
    EXPECT_EQ(HighlightColour, 0x4A);
    // Setting the colours also makes the normal one current for the next write.
    EXPECT_EQ(CurrentAttribute, 0x1E);
    SetBottomLineColour(0x4E);
    EXPECT_EQ(BottomLineColour, 0x4E);
}

TEST_F(ScreenModel, MonochromeDisplayKeepsItsOwnColours) {
    machine.videoMode = 7;
    // Run again so that the display kind follows mode 7 before any colour is set.
    ASSERT_EQ(InitVideo(), 1);
    SetUiColours(0x70, 0x0E, 0x0E);
    EXPECT_EQ(NormalColour, 0x07);
    EXPECT_EQ(AccentColour, 0x0F);
    EXPECT_EQ(HighlightColour, 0x70);
    EXPECT_EQ(CurrentAttribute, 0x07);
    SetBottomLineColour(0x4E);
    EXPECT_EQ(BottomLineColour, 0x07);
}

// A cell takes 2 bytes and a row 160, so the last cell is at (24 * 80 + 79) * 2 = 3998.
TEST_F(ScreenModel, CellsLieRowAfterRow) {
    GotoCell(1, 1);
    EXPECT_EQ(WriteOffset(), 0);
    GotoCell(80, 25);
    EXPECT_EQ(WriteOffset(), 3998);
    EXPECT_EQ(RowOf(WritePosition), 25);
    // Moves are not clamped: 81 cells on from 3998 is 4160, past the image's 4000 bytes. Going
    // back 160 cells gives 3840, the start of row 25, and one more cell falls into row 24.
    AdvanceCells(81);
    EXPECT_EQ(WriteOffset(), 3998 + 162);
    RetreatCells(81 + 79);
    EXPECT_EQ(WriteOffset(), 24 * 160);
    EXPECT_EQ(RowOf(WritePosition), 25);
    RetreatCells(1);
    EXPECT_EQ(RowOf(WritePosition), 24);
}

TEST_F(ScreenModel, PlaceCursorCountsFromZero) {
    // The column is the first argument and the row the second.
    PlaceCursor(10, 5);
    EXPECT_EQ(machine.cursorRow, 4);
    EXPECT_EQ(machine.cursorColumn, 9);
}

TEST_F(ScreenModel, CursorFollowsTheWritePosition) {
    struct Case {
        int column, row, advance, cursorRow, cursorColumn;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 0},
        {17, 9, 0, 8, 16},
        {1, 25, 0, 24, 0},
        {80, 25, 1, 25, 0},  // just past the image: row 26, out of view
    };
    for (const Case& c : cases) {
        GotoCell(c.column, c.row);
        // The position is turned back into row and column: one cell after (80, 25) is offset 4000,
        // and 4000 / 160 gives row 25 with column 0, counted from zero.
        AdvanceCells(c.advance);
        PlaceCursorAtWritePosition();
        EXPECT_EQ(machine.cursorRow, c.cursorRow) << c.column << "," << c.row;
        EXPECT_EQ(machine.cursorColumn, c.cursorColumn) << c.column << "," << c.row;
    }
}

TEST_F(ScreenModel, StoresAndReadsStayInsideTheImage) {
    StoreCell(CellAddress(80, 25), 'Z', 0x1F);
    EXPECT_EQ(CharAt(80, 25), 'Z');
    EXPECT_EQ(AttrAt(80, 25), 0x1F);
    EXPECT_EQ(CharacterAt(CellAddress(80, 25)), 'Z');

    // One cell past the last, one before the first, and one far outside. CellAddress does the
    // arithmetic alone; the range check is in CellInTarget, which answers null.
    for (ScreenCell* outside : {CellAddress(1, 26), CellAddress(80, 0), CellAddress(-5, -5)}) {
        EXPECT_EQ(CellInTarget(outside), nullptr);
        EXPECT_EQ(CharacterAt(outside), 0);
        StoreCell(outside, 'X', 0x4F);  // dropped
    }
}

}  // namespace
