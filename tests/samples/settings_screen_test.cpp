// The settings screen: two numbers, two switches, and the short form.
#include <gtest/gtest.h>

#include "samples/settings_screen.h"
#include "scheme/colour_scheme.h"
#include "support/window_checks.h"
#include "support/window_test.h"

namespace {

// Both forms of the screen run on one table with known values: two numbers, a first switch that is
// on and a second that is off. Most checks read the table while the screen still waits for a key,
// so they show that changes are not put off until leaving.
class SettingsScreenTest : public WindowTest {
protected:
    // The base constructor resets Scheme, so the values are set here, after it. The first switch
    // has 2 as its on value; the reserved bytes count up from 0xC0 to show a stray write.
    SettingsScreenTest() {
        Scheme.SettingsTable.firstNumber = 7;
        Scheme.SettingsTable.secondNumber = 42;
        Scheme.SettingsTable.firstSwitch = 2;
        Scheme.SettingsTable.secondSwitch = 0;
        for (int i = 0; i < 24; ++i) Scheme.SettingsTable.reserved[i] = uint8_t(0xC0 + i);
    }

    // The screen's result, or StillWaiting when it was still waiting for a key.
    int Run(const std::string& script, bool shortForm = false) {
        return RunScreen([&] { return RunSettingsScreen(shortForm); }, script);
    }

    // Column 29 lies in the bar on number rows and switch rows alike. Row 9, the empty one, is
    // searched too, so a bar that stopped there would be reported.
    int BarRow() const {
        for (int row = 7; row <= 11; ++row)
            if (AttrAt(29, row) == 0x0E) return row;
        return 0;
    }

    // A reference to the live table, not a copy, so it shows what the screen has written.
    const SettingsTableSection& settings = Scheme.SettingsTable;
};

TEST_F(SettingsScreenTest, FullFormDrawsItsWindow) {
    ASSERT_EQ(Run(""), StillWaiting);
    // The window and its shadow.
    EXPECT_EQ(Rows(23, 6, 29, 8),
              "┌─────────────────────────┐bc\n"
              "│[007]N1                  │▓▓\n"
              "│[042]N2                  │▓▓\n"
              "│                         │▓▓\n"
              "│[ YES]S1                 │▓▓\n"
              "│[ NO ]S2                 │▓▓\n"
              "└─────────────────────────┘▓▓\n"
              "GH▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
    // The far corner is at 23 + 26 = 49 and 6 + 6 = 12; the shadow adds two columns on the right
    // and one row below.
    ExpectWindow(machine.video, {23, 6, 6, 26}, 0x70, before);
    ExpectCells({
        {24, 7, -1, 0x70},  {25, 7, -1, 0x70},  {26, 7, -1, 0x70},  {27, 7, -1, 0x70},  {28, 7, -1, 0x70},
        {29, 7, -1, 0x0E},  {30, 7, -1, 0x0E},  {25, 8, -1, 0x70},  {26, 8, -1, 0x70},  {27, 8, -1, 0x70},
        {29, 8, -1, 0x70},  {24, 9, -1, 0x70},  {40, 9, -1, 0x70},  {24, 10, -1, 0x70}, {26, 10, -1, 0x70},
        {27, 10, -1, 0x70}, {28, 10, -1, 0x70}, {30, 10, -1, 0x70}, {26, 11, -1, 0x70}, {27, 11, -1, 0x70},
        {30, 11, -1, 0x70}, {1, 25, 'B', 0x4F},
    });
    ExpectRun(29, 7, 20, 0x0E);
    EXPECT_EQ(TextAt(1, 25, 6), "Bottom");
}

TEST_F(SettingsScreenTest, ShortFormShowsTheSecondSwitchAlone) {
    ASSERT_EQ(Run("", true), StillWaiting);
    EXPECT_EQ(Rows(23, 6, 29, 4),
              "┌─────────────────────────┐bc\n"
              "│[ NO ]S2                 │▓▓\n"
              "└─────────────────────────┘▓▓\n"
              "GH▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
    ExpectWindow(machine.video, {23, 6, 2, 26}, 0x70, before);
    ExpectCells({
        {24, 7, -1, 0x70},
        {26, 7, -1, 0x70},
        {30, 7, -1, 0x0E},
        {31, 7, -1, 0x0E},
    });
    ExpectRun(29, 7, 20, 0x0E);
    // The short window's shadow ends on row 9. Row 25 is checked as well: in this form the bottom
    // line keeps its old colour at column 30.
    for (int row = 10; row <= 25; ++row) EXPECT_EQ(AttrAt(30, row), AttrAt(before, 30, row));
    EXPECT_EQ(machine.cursorRow, 6);
    EXPECT_EQ(machine.cursorColumn, 25);
}

TEST_F(SettingsScreenTest, BarSkipsTheEmptyRowAndDoesNotWrap) {
    struct Case {
        std::string keys;
        int row;
        int cursorColumn;  // 1-based
    };
    // Two Downs go 7, 8, 10, and Up from 10 comes back to 8, so row 9 is passed both ways. The
    // cursor stands on the first digit, cell 25, or on the first letter of the switch text, cell
    // 26.
    const Case cases[] = {
        {Up, 7, 25},
        {Down, 8, 25},
        {Down + Down, 10, 26},
        {Down + Down + Down, 11, 26},
        {Down + Down + Down + Down, 11, 26},
        {Down + Down + Up, 8, 25},
        {Down + Esc + Space + F1 + "\x01", 8, 25},
    };
    for (const Case& c : cases) {
        std::memcpy(machine.video, before, sizeof before);
        ASSERT_EQ(Run(c.keys), StillWaiting);
        EXPECT_EQ(BarRow(), c.row) << testing::PrintToString(c.keys);
        for (int row = 7; row <= 11; ++row)
            if (row != c.row && row != 9) ExpectRun(29, row, 20, 0x70);
        EXPECT_EQ(machine.cursorRow, c.row - 1);
        EXPECT_EQ(machine.cursorColumn, c.cursorColumn - 1);
    }
}

TEST_F(SettingsScreenTest, SwitchesTakeTheirOwnOnValues) {
    struct Case {
        uint16_t first, second;  // before
        std::string keys;        // from row 7
        uint16_t firstAfter, secondAfter;
        int row;
        const char* shown;  // at column 26 of that row
    };
    // Row 9 is skipped, so two Downs reach row 10 and three reach row 11.
    const std::string toFirst = Down + Down, toSecond = toFirst + Down;
    // The on values differ: 2 for the first switch, 1 for the second. A stored 5 also counts as
    // on, and Enter turns it to 0. Typing n over YES puts N in column 26 and leaves the ES, hence
    // NES.
    const Case cases[] = {
        {0, 0, toFirst + Enter, 2, 0, 10, "YES"},
        {0, 0, toFirst + Enter + Enter, 0, 0, 10, "NO "},
        {0, 0, toSecond + Enter, 0, 1, 11, "YES"},
        {0, 5, toSecond + Enter, 0, 0, 11, "NO "},
        {0, 0, Enter, 0, 0, 10, "NO "},  // Enter on a number row does nothing
        // Characters: the first letter of the off text switches off, any
        // other switches on; a switch letter is shown in capitals over the
        // text, any other character brings up the text of the new state.
        {2, 0, toFirst + "n", 0, 0, 10, "NES"},
        {0, 0, toFirst + "y", 2, 0, 10, "YO "},
        {0, 0, toFirst + "x", 2, 0, 10, "YES"},
        {2, 0, toFirst + "x", 2, 0, 10, "YES"},
        {0, 0, toSecond + "5", 0, 1, 11, "YES"},
        {0, 1, toSecond + "N", 0, 0, 11, "NES"},
        // Keys that are not characters leave a switch alone.
        {0, 0, toSecond + F1 + Esc + Space + "\x01", 0, 0, 11, "NO "},
    };
    for (const Case& c : cases) {
        std::memcpy(machine.video, before, sizeof before);
        // Each run leaves its changes in the table, so both switches are set anew.
        Scheme.SettingsTable.firstSwitch = c.first;
        Scheme.SettingsTable.secondSwitch = c.second;
        ASSERT_EQ(Run(c.keys), StillWaiting);
        EXPECT_EQ(settings.firstSwitch, c.firstAfter) << testing::PrintToString(c.keys);
        EXPECT_EQ(settings.secondSwitch, c.secondAfter) << testing::PrintToString(c.keys);
        EXPECT_EQ(TextAt(26, c.row, 3), c.shown) << testing::PrintToString(c.keys);
        EXPECT_EQ(settings.firstNumber, 7);
        EXPECT_EQ(settings.secondNumber, 42);
    }
}

TEST_F(SettingsScreenTest, NumbersAreTypedIntoTheField) {
    struct Case {
        std::string keys;  // from row 7
        uint16_t first, second;
        const char* shown;  // the edited row's number
        int row, barRow;
    };
    // Digits overtype 007 from the left: 4 gives 407, then 5 gives 457. In 12345 the 1 and 2 fill
    // two cells, and 3, 4 and 5 follow each other in the last one, giving 125. Enter ends the edit
    // with the bar in place; Down and Up end it and then act on the bar.
    const Case cases[] = {
        {"45" + Enter, 457, 42, "457", 7, 7},
        {"999" + Enter, 999, 42, "999", 7, 7},
        {"12345" + Down, 125, 42, "125", 7, 8},  // the last cell takes the later digits
        {"9" + Esc, 7, 42, "007", 7, 7},         // Esc keeps the old value
        {"0" + Up, 7, 42, "007", 7, 7},          // 007 again; Up then does nothing
        {Down + "5" + Down, 7, 542, "542", 8, 10},
        {Down + "1" + Up, 7, 142, "142", 8, 7},
        {"a" + Down, 7, 42, "007", 7, 8},  // a letter does not open the field
    };
    for (const Case& c : cases) {
        std::memcpy(machine.video, before, sizeof before);
        Scheme.SettingsTable.firstNumber = 7;
        Scheme.SettingsTable.secondNumber = 42;
        ASSERT_EQ(Run(c.keys), StillWaiting);
        EXPECT_EQ(settings.firstNumber, c.first) << testing::PrintToString(c.keys);
        EXPECT_EQ(settings.secondNumber, c.second) << testing::PrintToString(c.keys);
        EXPECT_EQ(TextAt(25, c.row, 3), c.shown) << testing::PrintToString(c.keys);
        // After the edit the three digits must be back in the window colour.
        ExpectRun(25, c.row, 3, 0x70);
        EXPECT_EQ(BarRow(), c.barRow) << testing::PrintToString(c.keys);
        EXPECT_EQ(settings.firstSwitch, 2);
    }
}

TEST_F(SettingsScreenTest, ShortFormActsOnTheSecondSwitchOnly) {
    struct Case {
        uint16_t second;
        std::string keys;
        uint16_t after;
        const char* shown;
    };
    // With a single row there is nowhere for Up and Down to go, and a digit, which opens a number
    // field in the full form, switches on here.
    const Case cases[] = {
        {0, Enter, 1, "YES"}, {1, Enter, 0, "NO "}, {0, Up + Down + Esc + Space, 0, "NO "},
        {0, "7", 1, "YES"},  // digits are switch characters here
        {1, "n", 0, "NES"},
    };
    for (const Case& c : cases) {
        std::memcpy(machine.video, before, sizeof before);
        Scheme.SettingsTable.secondSwitch = c.second;
        ASSERT_EQ(Run(c.keys, true), StillWaiting);
        EXPECT_EQ(settings.secondSwitch, c.after) << testing::PrintToString(c.keys);
        EXPECT_EQ(TextAt(26, 7, 3), c.shown) << testing::PrintToString(c.keys);
        EXPECT_EQ(settings.firstSwitch, 2);
        EXPECT_EQ(settings.firstNumber, 7);
        ExpectRun(29, 7, 20, 0x0E);
    }
}

TEST_F(SettingsScreenTest, LeavesSidewaysWithTheScreenAsItWas) {
    for (bool shortForm : {false, true}) {
        // In the full form two Downs reach the first switch and Enter turns it off; in the short
        // form the Downs do nothing and Enter turns the second switch on.
        EXPECT_EQ(Run(Down + Down + Enter + Left, shortForm), 19);
        EXPECT_TRUE(ScreenAsBefore());
        EXPECT_EQ(Run(Enter + Right, shortForm), 4);
        EXPECT_TRUE(ScreenAsBefore());
    }
    for (int i = 0; i < 24; ++i) EXPECT_EQ(settings.reserved[i], 0xC0 + i);
    EXPECT_EQ(machine.blocksInUse, blocksAtStart);
}

TEST_F(SettingsScreenTest, WithoutAScreenSaveDrawsAndChangesNothing) {
    RefuseScreenSaves();
    for (bool shortForm : {false, true}) {
        EXPECT_EQ(Run("", shortForm), -2);
        EXPECT_TRUE(ScreenAsBefore());
        EXPECT_EQ(settings.secondSwitch, 0);
    }
    // Files may be created again while memory is still refused, so the screen is saved in a file.
    // Typing 3 over 007 gives 307.
    machine.faults.creations = -1;
    EXPECT_EQ(Run("3" + Enter + Right), 4);
    EXPECT_EQ(settings.firstNumber, 307);
    EXPECT_TRUE(ScreenAsBefore());
    EXPECT_FALSE(FileExists("scre.@"));
}

}  // namespace
