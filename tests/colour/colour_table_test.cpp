/*
 * Plays scripted keys and mouse events to PickColour and checks the cells it paints, the value it
 * returns and what it leaves behind. Tests of the picture use OpenTable, which stops with the
 * table still on the screen; tests of results use Pick, which runs until the table closes. Tests
 * that open the table repeatedly call FillPattern in between, because the last table is still
 * there. OpenTable also leaves allocations refused in machine.faults, so a test that needs a
 * memory block afterwards must lift that itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "colour_test.h"
#include "support/window_checks.h"

namespace {

class ColourTableTest : public ColourTest {};

// Black (0) on light grey (7).
constexpr uint8_t Window = 0x70;

TEST_F(ColourTableTest, WindowGridAndStartCell) {
    const std::vector<uint8_t> under = Video();
    // 0x1E is 30 = 8 * 3 + 6, so the start cell is in grid row 3, column 6, with its square at
    // column 24, row 9.
    OpenTable("", 0x1E, "Name", "Colour");
    // The frame with title and subtitle, the grid with the start cell's
    // marks, the shadow; the pattern shows beside and under it.
    EXPECT_EQ(Rows(4, 5, 28, 19),
              "┌─────────┤Name├─────────┐lm\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■ [■] ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "│ ■  ■  ■  ■  ■  ■  ■  ■ │▓▓\n"
              "└────────┤Colour├────────┘▓▓\n"
              "vw▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
    // The frame with its title and subtitle, and the shadow, in the window
    // colour.
    ExpectWindow(machine.video, {4, 5, 17, 25}, Window, under.data());
    ExpectCells({
        // cells in attribute 8 * row + column
        {5, 6, -1, 0x00},
        {6, 6, -1, 0x00},
        {7, 6, -1, 0x00},
        {9, 7, -1, 0x09},
        {27, 6, -1, 0x07},
        {6, 21, -1, 0x78},
        {26, 21, -1, 0x7F},
        {27, 21, -1, 0x7F},
        {28, 21, -1, 0x7F},
        {15, 14, -1, 0x43},
        // the start cell 0x1E with its marks, white on the row's blue
        {23, 9, -1, 0x1F},
        {24, 9, -1, 0x1E},
        {25, 9, -1, 0x1F},
        {22, 9, -1, 0x1D},
    });
}

// Grid row r, column c: " ■ " on row 6 + r, columns 5 + 3c to 7 + 3c,
// in 8r + c, with the blink bit while the flag is on. The start cell's two
// side columns hold its marks.
TEST_F(ColourTableTest, EveryCellOfTheGrid) {
    // Both starts put the cursor on grid cell 0, since the blink bit has no part in the position.
    for (int start : {0x00, 0x80}) {
        SCOPED_TRACE(start);
        FillPattern();
        OpenTable("", start);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 8; ++c) {
                // Two grid rows share a background, the even one with foregrounds 0 to 7 and the
                // odd one with 8 to 15. Row 9, column 2 gives 74 = 0x4A, light green on red, at
                // columns 11 to 13 of screen row 15.
                uint8_t attribute = uint8_t(8 * r + c + (start & 0x80));
                int row = 6 + r, column = 5 + 3 * c;
                EXPECT_EQ(Rows(column + 1, row, 1), "■") << column + 1 << "," << row;
                EXPECT_EQ(AttrAt(column + 1, row), attribute) << column + 1 << "," << row;
                if (r == 0 && c == 0) continue;
                for (int side : {column, column + 2}) {
                    EXPECT_EQ(CharAt(side, row), ' ') << side << "," << row;
                    EXPECT_EQ(AttrAt(side, row), attribute) << side << "," << row;
                }
            }
    }
}

// The marks are bright white on the background of the cursor's row, never
// blinking; the hardware cursor waits at column 1 of row 25.
TEST_F(ColourTableTest, MarksTakeTheRowsBackground) {
    // The mark is the start's background bits with foreground 15: 0xC3 loses its blink bit, keeps
    // background 4 and gives 0x4F. Its cell is 0x43 = 8 * 8 + 3, so x = 6 + 3 * 3 = 15 and y = 6 +
    // 8 = 14.
    const struct {
        int start, x, y;
        uint8_t mark;
    } cases[] = {
        {0x00, 6, 6, 0x0F},   {0x0F, 27, 7, 0x0F},  {0x11, 9, 8, 0x1F},   {0x2A, 12, 11, 0x2F},
        {0x34, 18, 12, 0x3F}, {0x4D, 21, 15, 0x4F}, {0x56, 24, 16, 0x5F}, {0x6B, 15, 19, 0x6F},
        {0x70, 6, 20, 0x7F},  {0xFF, 27, 21, 0x7F}, {0xC3, 15, 14, 0x4F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        FillPattern();
        // Cleared so that the position checked below comes from this opening and not from the case
        // before.
        machine.cursorRow = machine.cursorColumn = -1;
        OpenTable("", c.start);
        EXPECT_EQ(Rows(c.x - 1, c.y, 3), "[■]");
        ExpectCells({{c.x - 1, c.y, -1, c.mark}, {c.x, c.y, -1, uint8_t(c.start)}, {c.x + 1, c.y, -1, c.mark}});
        // The machine counts the cursor from 0, the screen helpers count from 1.
        EXPECT_EQ(machine.cursorRow, 24);
        EXPECT_EQ(machine.cursorColumn, 0);
    }
}

TEST_F(ColourTableTest, BlinkStartDrawsEveryCellBlinking) {
    OpenTable("", 0x8F);
    ExpectCells({{6, 6, ByteOf("■"), 0x80},
                 {27, 21, ByteOf("■"), 0xFF},
                 {26, 7, '[', 0x0F},
                 {27, 7, ByteOf("■"), 0x8F},
                 {28, 7, ']', 0x0F}});
}

TEST_F(ColourTableTest, MovesWipeTheOldMarks) {
    OpenTable(Right + Down, 0x1E);
    // Right goes to 0x1F at column 27, Down to 0x27 one row lower. A move puts spaces over the old
    // marks but leaves their attribute: the sides of cell 0x1E stay 0x1F. This cannot be seen, as
    // a space shows only its background, which is the same along a row.
    ExpectCells({{23, 9, ' ', 0x1F},
                 {25, 9, ' ', 0x1F},
                 {26, 9, ' ', 0x1F},
                 {28, 9, ' ', 0x1F},
                 {26, 10, '[', 0x2F},
                 {27, 10, ByteOf("■"), 0x27},
                 {28, 10, ']', 0x2F}});
}

TEST_F(ColourTableTest, BlinkToggleRedrawsTheGrid) {
    OpenTable(Right + " ", 0x1E);
    // Unlike a move, the redraw gives the side columns their cell's own attribute again, 0x9E at
    // columns 23 and 25. The marks stay 0x1F, without the blink bit.
    ExpectCells({{6, 6, ByteOf("■"), 0x80},
                 {23, 9, ' ', 0x9E},
                 {25, 9, ' ', 0x9E},
                 {26, 9, '[', 0x1F},
                 {27, 9, ByteOf("■"), 0x9F},
                 {28, 9, ']', 0x1F}});
}

TEST_F(ColourTableTest, BlinkToggledTwiceGivesTheSameTable) {
    OpenTable("", 0x1E);
    std::vector<uint8_t> opened = Video();
    // A fresh pattern, so that the second table cannot match through cells left over from the
    // first.
    FillPattern();
    OpenTable("  ", 0x1E);
    EXPECT_EQ(Video(), opened);
}

// The result is the chosen attribute, or -1 when the table is left without a choice.
struct KeyCase {
    int start;
    std::string keys;
    int result;
};

TEST_F(ColourTableTest, KeysAndResults) {
    // Left and Right change the attribute by 1, Up and Down by 8, and a step over an edge is
    // ignored. The blink key flips 0x80 and leaves the cell alone, so 0x05 becomes 0x85. Ctrl-D,
    // Ctrl-X, Ctrl-D, Ctrl-E go right, down, right and up: 0, 1, 9, 10, 2.
    const KeyCase cases[] = {
        {0x00, Enter, 0x00},
        {0x1E, Enter, 0x1E},
        {0x8F, Enter, 0x8F},
        {0x8F, " " + Enter, 0x0F},
        {0x05, " " + Enter, 0x85},
        {0x05, "\t" + Enter, 0x85},
        {0x05, ShiftTab + Enter, 0x85},
        {0x05, "\x01" + Enter, 0x85},  // Ctrl-A
        {0x05, "\x06" + Enter, 0x85},  // Ctrl-F
        {0x05, "  " + Enter, 0x05},
        {0x00, Right + Down + Enter, 0x09},
        {0x7F, Down + Right + Enter, 0x7F},  // no wrap at the bottom right
        {0x00, Up + Left + Enter, 0x00},     // nor at the top left
        {0x07, Right + Enter, 0x07},         // nor from the end of a row
        {0x08, Left + Enter, 0x08},
        {0x78, Down + Enter, 0x78},
        {0x00, Down + Down + Down + Up + Enter, 0x10},
        {0x1E, "x" + F1 + Home + "\x7F" + Enter, 0x1E},  // ignored keys
        {0x1E, "\x08" + Enter, 0x1E},                    // Backspace is not Shift-Tab
        {0x00, "\x04\x18\x04\x05" + Enter, 0x02},        // Ctrl-D, Ctrl-X, Ctrl-D, Ctrl-E
        {0x00, Esc, -1},
        {0x00, Right + Down + " " + Esc, -1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << c.start << ", keys " << ::testing::PrintToString(c.keys));
        EXPECT_EQ(Pick(c.keys, c.start), c.result);
        // No key may be left over: a table that closed too early could still return the right
        // value.
        EXPECT_TRUE(machine.ScriptDone());
    }
}

// The script queues its events on the machine beforehand, and Pick then adds no keys of its own,
// so buttons, motion and keys arrive in the order written.
struct MouseCase {
    const char* name;
    std::function<void(ScriptedMachine&)> script;
    int result;
};

TEST_F(ColourTableTest, MouseButtonsAndMotion) {
    machine.mousePresent = true;
    ASSERT_EQ(ResetMouse(), 1);
    // A button counts when it is released: in "both" the left one goes down first, yet nothing is
    // chosen, and the pair toggles blink, so Enter returns 0x1E + 0x80 = 0x9E. Motion must exceed
    // 13 across or 8 down to move one cell: 14 right gives 0x1F, 9 down gives 0x1E + 8 = 0x26.
    const MouseCase cases[] = {
        {"left click", [](ScriptedMachine& m) { m.MouseButtons(1), m.MouseButtons(0); }, 0x1E},
        {"right click", [](ScriptedMachine& m) { m.MouseButtons(2), m.MouseButtons(0); }, -1},
        {"both", [](ScriptedMachine& m) { m.MouseButtons(1), m.MouseButtons(3), m.MouseButtons(0), m.Keys(Enter); },
         0x9E},
        {"right past 13", [](ScriptedMachine& m) { m.MouseMove(14, 0), m.Keys(Enter); }, 0x1F},
        {"right by 13", [](ScriptedMachine& m) { m.MouseMove(13, 0), m.Keys(Enter); }, 0x1E},
        {"down past 8", [](ScriptedMachine& m) { m.MouseMove(0, 9), m.Keys(Enter); }, 0x26},
        {"up by 8", [](ScriptedMachine& m) { m.MouseMove(0, -8), m.Keys(Enter); }, 0x1E},
        {"left past 13", [](ScriptedMachine& m) { m.MouseMove(-14, 0), m.Keys(Enter); }, 0x1D},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.script(machine);
        EXPECT_EQ(Pick("", 0x1E), c.result);
        EXPECT_TRUE(machine.ScriptDone());
    }
}

struct TitleCase {
    std::string title;
    int column;         // where "┤" lands
    std::string shown;  // what stands between the brackets
};

TEST_F(ColourTableTest, TitlesAreCentredAndCutToTheFrameLine) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // 24 characters are the most that fit: the brackets then stand on the corners, columns 4 and
    // 29, with the text in 5 to 28. The marker case is written as two literals because "A" and "b"
    // are hex digits and would be read as part of the \x1B escape.
    const TitleCase cases[] = {
        {"", 16, ""},
        {"Ab", 15, "Ab"},
        {"\x1B"
         "Ab\x1C",
         15, "Ab"},  // markers take no cell
        {alphabet.substr(0, 21), 5, alphabet.substr(0, 21)},
        {alphabet.substr(0, 22), 5, alphabet.substr(0, 22)},
        {alphabet.substr(0, 23), 5, alphabet.substr(0, 23)},
        {alphabet.substr(0, 24), 4, alphabet.substr(0, 24)},
        {alphabet.substr(0, 25), 4, alphabet.substr(0, 24)},
        {std::string(300, 'x'), 4, std::string(24, 'x')},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.title));
        FillPattern();
        std::vector<uint8_t> before = Video();
        // The same text serves as title in row 5 and as subtitle in row 22. Only the title shows
        // its brackets when it is empty.
        OpenTable("", 0x00, c.title.c_str(), c.title.c_str());
        for (int row : {5, 22}) {
            if (c.title.empty() && row == 22) {
                EXPECT_EQ(Rows(5, 22, 24), "────────────────────────");  // no subtitle
                continue;
            }
            // The column of the closing bracket. With 23 characters it is 5 + 1 + 23 = 29, so the
            // right corner is overwritten while the left one stays.
            int end = c.column + 1 + int(c.shown.size());
            EXPECT_EQ(Rows(c.column, row, end - c.column + 1), "┤" + c.shown + "├");
            if (c.column > 4) {
                EXPECT_EQ(Rows(4, row, 1), row == 5 ? "┌" : "└");
            }
            if (end < 29) {
                EXPECT_EQ(Rows(29, row, 1), row == 5 ? "┐" : "┘");
            }
            // nothing of the title beyond the frame line
            for (int column : {1, 2, 3, 30, 31, 32, 80}) {
                if (column >= 30 && row == 22) continue;  // the shadow
                EXPECT_EQ(CharAt(column, row), CharAt(before.data(), column, row)) << "column " << column;
            }
        }
        // Centred without a cut, 300 characters would start left of column 1, which in screen
        // memory is a row further up.
        EXPECT_EQ(CharAt(1, 4), CharAt(before.data(), 1, 4));
    }
}

struct WayOut {
    const char* name;
    std::function<void(ScriptedMachine&)> script;
    int result;
};

// The screen and the user-interface colours come back exactly, with the
// copy in a block or in the slot file, whatever the preview painted.
TEST_F(ColourTableTest, LeavesTheScreenAsItFoundIt) {
    machine.mousePresent = true;
    ResetMouse();
    const WayOut ways[] = {
        {"Enter", [](ScriptedMachine& m) { m.Keys(Right + Down + " " + Enter); }, 0x8A},
        {"Esc", [](ScriptedMachine& m) { m.Keys(Right + Down + Esc); }, -1},
        {"right button", [](ScriptedMachine& m) { m.Keys(Down), m.MouseButtons(2), m.MouseButtons(0); }, -1},
    };
    for (bool inFile : {false, true}) {
        for (const WayOut& way : ways) {
            SCOPED_TRACE(::testing::Message() << way.name << (inFile ? " (slot file)" : " (block)"));
            // With no allocation granted the copy of the screen has to go to the slot file; -1
            // sets no limit.
            machine.faults.allocations = inFile ? 0 : -1;
            CurrentElement = 1;  // the preview paints row 1
            NormalColour = 0x12, AccentColour = 0x34, HighlightColour = 0x56;
            CurrentAttribute = 0x99;
            std::vector<uint8_t> before = Video();
            // The keys start from 0x01: Right gives 0x02, Down 0x0A and the blink key 0x8A.
            way.script(machine);
            EXPECT_EQ(Pick("", 0x01), way.result);
            EXPECT_EQ(Video(), before);
            EXPECT_EQ(NormalColour, 0x12);
            EXPECT_EQ(AccentColour, 0x34);
            EXPECT_EQ(HighlightColour, 0x56);
            // CurrentAttribute is the exception: it comes back as NormalColour and not as the 0x99
            // it held before.
            EXPECT_EQ(CurrentAttribute, 0x12);
            EXPECT_EQ(machine.blocksInUse, 0);
            EXPECT_FALSE(FileExists("tabl.@"));
        }
    }
}

TEST_F(ColourTableTest, SlotFileHoldsTheScreenWhileOpen) {
    machine.faults.allocations = 0;
    OpenTable("", 0x00);
    // 80 * 25 cells of two bytes, character and attribute.
    EXPECT_EQ(ReadWholeFile("tabl.@").size(), 4000u);
}

TEST_F(ColourTableTest, MonochromeColoursComeBackUnchanged) {
    // Mode 7 is the PC's monochrome text mode. The fixture has already set up a colour display, so
    // InitVideo must run again to notice the change.
    machine.videoMode = 7;
    InitVideo();
    ASSERT_EQ(ColourDisplay, 0);
    NormalColour = 0x70, AccentColour = 0x0E, HighlightColour = 0x0E;
    EXPECT_EQ(Pick(Right + Enter, 0x00), 0x01);
    EXPECT_EQ(NormalColour, 0x70);
    EXPECT_EQ(AccentColour, 0x0E);
    EXPECT_EQ(HighlightColour, 0x0E);
}

TEST_F(ColourTableTest, NoMemoryAndNoSlotFile) {
    machine.faults.allocations = 0;
    // With file creation refused as well, neither place for the copy is left. PickColour must then
    // give up with -2 before it paints or changes a colour, since it could not put the screen
    // back.
    machine.faults.creations = 0;
    CurrentElement = 1;
    NormalColour = 0x12, AccentColour = 0x34, HighlightColour = 0x56;
    CurrentAttribute = 0x99;
    std::vector<uint8_t> before = Video();
    EXPECT_EQ(Pick(Enter, 0x1E), -2);
    EXPECT_EQ(Video(), before);
    EXPECT_EQ(NormalColour, 0x12);
    EXPECT_EQ(AccentColour, 0x34);
    EXPECT_EQ(HighlightColour, 0x56);
    // Still 0x99, unlike after a table that opened and closed.
    EXPECT_EQ(CurrentAttribute, 0x99);
    EXPECT_FALSE(machine.ScriptDone());  // no key was read
    EXPECT_FALSE(FileExists("tabl.@"));
}

// The sample shows the colour under the cursor: on opening, after a move
// and after the blink flag changes; an ignored key paints nothing new.
TEST_F(ColourTableTest, PreviewFollowsTheCursor) {
    CurrentElement = 1;
    struct {
        std::string keys;
        // Up from 0x1E gives 0x16, 8 less, and the "x" after it changes nothing. Blink stays on
        // through a move, so Left from 0x9F shows 0x9E.
        uint8_t shown;
    } cases[] = {{"", 0x1E}, {Right, 0x1F}, {Right + " ", 0x9F}, {Right + " " + Left, 0x9E}, {Up + "x", 0x16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        FillPattern();
        OpenTable(c.keys, 0x1E);
        // Both ends and the middle stand for the whole row of the element; row 2 below it must
        // keep the pattern.
        for (int column : {1, 40, 80}) EXPECT_EQ(AttrAt(column, 1), c.shown);
        EXPECT_EQ(AttrAt(1, 2), PatternColour);
    }
}

}  // namespace
