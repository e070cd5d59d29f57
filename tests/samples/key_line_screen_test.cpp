// The key line screen: six characters typed over, four fixed bytes.
#include <gtest/gtest.h>

#include "samples/key_line_screen.h"
#include "scheme/colour_scheme.h"
#include "support/window_checks.h"
#include "support/window_test.h"

namespace {

// The base constructor has already put a known pattern on the screen and reset Scheme when this
// fixture fills the key line table. A test runs a script of keys, then looks at the result, the
// cells and the table.
class KeyLineScreenTest : public WindowTest {
protected:
    // Space and 255 are also the two characters that typing does not store, so showing them and
    // refusing them are tested apart. The reserved bytes get 0xA0 to 0xA5, which makes a stray
    // write visible.
    KeyLineScreenTest() {
        const uint8_t characters[6] = {'A', 'B', ' ', 255, 'E', 'F'};
        std::memcpy(Scheme.KeyLineTable.characters, characters, 6);
        for (int i = 0; i < 6; ++i) Scheme.KeyLineTable.reserved[i] = uint8_t(0xA0 + i);
    }

    // The screen's result, or StillWaiting when it was still waiting for a key.
    int Run(const std::string& script) { return RunScreen(RunKeyLineScreen, script); }

    // The row of the bar: the row whose cell 47 is in the bar colour.
    int BarRow() const {
        for (int row = 7; row <= 12; ++row)
            if (AttrAt(47, row) == 0x0E) return row;
        return 0;
    }
};

TEST_F(KeyLineScreenTest, DrawsItsWindow) {
    ASSERT_EQ(Run(""), StillWaiting);
    // The window and its shadow.
    EXPECT_EQ(Rows(43, 6, 33, 9),
              "┌─────────────────────────────┐z{\n"
              "│[A]a                         │▓▓\n"
              "│[B]b                         │▓▓\n"
              "│[ ]c                         │▓▓\n"
              "│[\u00A0]d                         │▓▓\n"
              "│[E]e                         │▓▓\n"
              "│[F]f                         │▓▓\n"
              "└─────────────────────────────┘▓▓\n"
              "[\\▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
    // The last two numbers are distances to the far corner: 43 + 30 = 73 and 6 + 7 = 13.
    ExpectWindow(machine.video, {43, 6, 7, 30}, 0x70, before);
    ExpectCells({
        {44, 7, -1, 0x70},
        {46, 7, -1, 0x70},
        {47, 7, -1, 0x0E},
        {47, 12, -1, 0x70},
        {45, 7, -1, 0x70},
        {45, 8, -1, 0x70},
        {45, 9, -1, 0x70},
        {45, 10, 255, 0x70},
        {45, 12, -1, 0x70},
        {60, 10, -1, 0x70},
    });
    // The bar starts after the bracketed character and runs up to the frame: 47 + 26 - 1 = 72,
    // with the frame in column 73.
    ExpectRun(47, 7, 26, 0x0E);
    ExpectRun(47, 8, 26, 0x70);
    EXPECT_EQ(CharAt(42, 7), CharAt(before, 42, 7));  // left of the window untouched
    EXPECT_EQ(CharAt(76, 7), CharAt(before, 76, 7));
}

TEST_F(KeyLineScreenTest, RightAtOnceSetsOnlyTheFixedBytes) {
    EXPECT_EQ(Run(Right), 4);
    const uint8_t fixed[4] = {2, 3, 78, 21};
    EXPECT_EQ(std::memcmp(Scheme.KeyLineTable.fixedBytes, fixed, 4), 0);
    const uint8_t characters[6] = {'A', 'B', ' ', 255, 'E', 'F'};
    EXPECT_EQ(std::memcmp(Scheme.KeyLineTable.characters, characters, 6), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Scheme.KeyLineTable.reserved[i], 0xA0 + i);
    EXPECT_TRUE(ScreenAsBefore());
    EXPECT_EQ(machine.blocksInUse, blocksAtStart);
}

TEST_F(KeyLineScreenTest, BarMovesWithoutWrapping) {
    struct Case {
        std::string keys;
        int row;
    };
    // The bar starts on row 7 and Enter steps down like Down. One Down and five Enters would reach
    // 13 but stay at 12.
    const Case cases[] = {
        {Up, 7},
        {Down, 8},
        {Enter + Enter, 9},
        {Down + Down + Down + Down + Down + Down, 12},
        {Down + Enter + Enter + Enter + Enter + Enter, 12},
        {Down + Down + Up, 8},
        {Down + Esc + Space + F1 + "\x01", 8},
    };
    for (const Case& c : cases) {
        // The run before stopped with its window open; without this copy the next one would open
        // over it.
        std::memcpy(machine.video, before, sizeof before);
        ASSERT_EQ(Run(c.keys), StillWaiting);
        EXPECT_EQ(BarRow(), c.row) << testing::PrintToString(c.keys);
        for (int row = 7; row <= 12; ++row)
            if (row != c.row) ExpectRun(47, row, 26, 0x70);
        // The machine counts from 0: row 7 is 6, and column 44 is cell 45, the one between the
        // brackets.
        EXPECT_EQ(machine.cursorRow, c.row - 1);
        EXPECT_EQ(machine.cursorColumn, 44);
        // None of these keys is a character: F1 (500) must not be taken for its low byte.
        const uint8_t characters[6] = {'A', 'B', ' ', 255, 'E', 'F'};
        // 500 cut to a byte is 244, which would be stored like a typed character.
        EXPECT_EQ(std::memcmp(Scheme.KeyLineTable.characters, characters, 6), 0);
        EXPECT_EQ(CharAt(45, c.row), characters[c.row - 7]);
    }
}

TEST_F(KeyLineScreenTest, TypedCharactersReplaceTheLineCharacter) {
    // Row 9: x, then y over it; space and 255 are not stored; the bar stays.
    EXPECT_EQ(Run(Down + Down + "x" + "y" + " " + "\xff" + Left), 19);
    EXPECT_EQ(Scheme.KeyLineTable.characters[2], 'y');
    EXPECT_EQ(Scheme.KeyLineTable.characters[3], 255);
    EXPECT_TRUE(ScreenAsBefore());

    // This run works on the table as the last one left it: x replaces the y on row 9, and 254 is
    // stored although 255 was not.
    ASSERT_EQ(Run(std::string("!") + Down + "\xfe" + Down + "x"), StillWaiting);
    EXPECT_EQ(Rows(45, 7, 1, 3), "!\n■\nx");
    ExpectCells({{45, 7, -1, 0x70}, {45, 8, -1, 0x70}, {45, 9, -1, 0x70}});
    EXPECT_EQ(BarRow(), 9);
    const uint8_t characters[6] = {'!', 0xFE, 'x', 255, 'E', 'F'};
    EXPECT_EQ(std::memcmp(Scheme.KeyLineTable.characters, characters, 6), 0);
}

TEST_F(KeyLineScreenTest, WithoutAScreenSaveDrawsAndChangesNothing) {
    RefuseScreenSaves();
    EXPECT_EQ(Run(Right), -2);
    EXPECT_TRUE(ScreenAsBefore());
    // These still hold their cleared value, so the screen gave up before writing them.
    for (uint8_t b : Scheme.KeyLineTable.fixedBytes) EXPECT_EQ(b, 0);
}

TEST_F(KeyLineScreenTest, SlotFileIsUsedWithoutMemoryAndRemoved) {
    // Memory is refused but files are not, so the screen under the window goes to a file, which
    // must be gone after leaving.
    machine.faults.allocations = 0;
    EXPECT_EQ(Run("z" + Right), 4);
    EXPECT_TRUE(ScreenAsBefore());
    EXPECT_FALSE(FileExists("fkln.@"));
    EXPECT_EQ(Scheme.KeyLineTable.characters[0], 'z');
}

}  // namespace
