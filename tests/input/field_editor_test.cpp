/*
 * Runs the field editor on scripted keys and compares the code it ends with, the edited text, the
 * cursor and the cells on the screen. Each test passes its text through a shared buffer that the
 * editor changes in place. The options word chooses the colour, the starting cell and whether
 * moving past an end leaves the field. InsertMode, PendingKey and CurrentAttribute are globals, so
 * their state before and after an edit is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "input/field_editor.h"
#include "screen/screen_model.h"
#include "support/scripted_test.h"

namespace {

using namespace std::string_literals;

// Keys as console bytes.
const std::string Left = "\0K"s, Right = "\0M"s, Ins = "\0R"s, Del = "\0S"s, Backspace = "\b";

constexpr int Column = 10, Row = 5;
constexpr uint8_t Accent = 0x2F;

// CurrentAttribute starts with a value unlike the three interface colours, so a field drawn in the
// wrong colour or an attribute not put back will show.
class FieldEditorTest : public ScriptedTest {
protected:
    FieldEditorTest() {
        InitVideo();
        SetUiColours(0x17, Accent, 0x4E);
        CurrentAttribute = 0x1E;
    }

    // Edits text in a field at (Column, Row) with a script of keys.
    KeyCode Edit(const std::string& text, int width, int options, const std::string& keys) {
        // The filler makes a missing end of string visible. The buffer has 16 bytes, so a text may
        // have at most 15 characters.
        std::memset(buffer, '#', sizeof buffer);
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        machine.Keys(keys);
        return EditFieldAt(Column, Row, buffer, width, options);
    }
    // The field's cell under the cursor when the last key was read.
    int CursorCell() const { return machine.cursorColumn + 1 - Column; }

    char buffer[16];
};

// One edit: the text, width, options and keys that go in, and the ending code, text and cursor
// cell that must come out. The width may not be less than the length of the edited text.
struct EditCase {
    const char* what;
    std::string text;
    int width;
    int options;
    std::string keys;
    KeyCode result;
    std::string edited;
    int cursor;  // field cell of the cursor when the ending key was read
};

TEST_F(FieldEditorTest, Editing) {
    // Bit 0x10 starts on the last non-blank cell instead of the first, 4 lets Left or Backspace
    // leave at the first cell, and 8 lets Right or a digit leave at the end. Without these bits
    // the cursor stays put. A full field drops its last digit on insert: "123" with Ins and 9
    // becomes "912".
    const EditCase cases[] = {
        {"overwrite moves the end on", "8", 3, 0x8080, "12\r", 13, "12", 2},
        {"third digit stays on the last cell", "8", 3, 0x8080, "123\r", 13, "123", 2},
        {"fourth digit overwrites the last cell", "8", 3, 0x8080, "1234\r", 13, "124", 2},
        {"digit in the last cell leaves with 9", "8", 3, 0x8088, "123", 9, "123", 2},
        {"a letter ends the editing", "8", 3, 0x8080, "1a", 'a', "1", 1},
        {"Esc ends the editing", "456", 3, 0x8080, "7\x1b", 27, "756", 1},
        {"Right stops after the text", "5", 3, 0x8080, Right + Right + "7\r", 13, "57", 2},
        {"Right cannot move in an empty field", "", 3, 0x8080, Right + "9\r", 13, "9", 1},
        {"Right after the text leaves with 4", "5", 3, 0x8088, Right + Right, 4, "5", 1},
        {"Right on the last cell leaves with 4", "123", 3, 0x8098, Right, 4, "123", 2},
        {"insert loses the last digit", "123", 3, 0x8080, Ins + "9\r", 13, "912", 1},
        {"Ins toggles back to overwrite", "123", 3, 0x8080, Ins + Ins + "9\r", 13, "923", 1},
        {"insert appends", "12", 4, 0x8080, Right + Right + Ins + "3\r", 13, "123", 3},
        {"all blank gives an empty text", "   ", 3, 0x8080, "\r", 13, "", 0},
        {"Del of the only digit", "5", 3, 0x8080, Del + "\r", 13, "", 0},
        {"Del closes up", "123", 3, 0x8080, Del + "\r", 13, "23", 0},
        {"Del after the text", "12", 3, 0x8090, Right + Del + "\r", 13, "12", 2},
        {"Backspace removes the digit before", "123", 3, 0x8090, Backspace + "\r", 13, "13", 1},
        {"Backspace after the text", "12", 3, 0x8090, Right + Backspace + Backspace + "7\r", 13, "7", 1},
        {"Backspace on the first cell", "123", 3, 0x8080, Backspace + "\r", 13, "123", 0},
        {"Backspace on the first cell leaves", "123", 3, 0x8084, Backspace, 1000, "123", 0},
        {"Left on the first cell", "456", 3, 0x8080, Left + "1\r", 13, "156", 1},
        {"Left on the first cell leaves", "456", 3, 0x8084, Left, 19, "456", 0},
        {"Left moves back", "456", 3, 0x8090, Left + "1\r", 13, "416", 2},
        {"start on the first non-blank", " 12", 3, 0x8080, "\r", 13, " 12", 1},
        {"start on the last non-blank", "12", 3, 0x8090, "\r", 13, "12", 1},
        {"start of an all-blank field with 0x10", "", 3, 0x8090, "\r", 13, "", 0},
        {"text longer than the field is cut", "12345", 3, 0x8080, "\r", 13, "123", 0},
        {"markers are dropped",
         "\x1b"
         "1\x1c"
         "2",
         3, 0x8080, "\r", 13, "12", 0},
        {"up, down and no-code keys end it", "12", 3, 0x8080, "\0H"s, KeyUp, "12", 0},
        {"a key without a code ends it", "12", 3, 0x8080, "\x0b", 0, "12", 0},
        // A digit typed into the last cell counts as text: Right reaches it after a Del.
        {"last cell stays reachable", "12", 3, 0x8090, Right + "3" + Left + Left + Del + Right + Right + "9\r", 13,
         "239", 2},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Edit(c.text, c.width, c.options, c.keys), c.result);
        EXPECT_STREQ(buffer, c.edited.c_str());
        EXPECT_EQ(CursorCell(), c.cursor);
        // The flag is expected on after a single Ins and off after two in a row, the only ways in
        // which the table uses the key. The editor leaves it as it was when the field ended.
        EXPECT_EQ(InsertMode, c.keys.find(Ins) != std::string::npos && c.keys.find(Ins + Ins) == std::string::npos);
        // Blanks fill the rest of the field on the screen but are not part of the returned text.
        // An edited text longer than the width would make this unsigned difference wrap round.
        std::string shown = c.edited + std::string(c.width - c.edited.size(), ' ');
        EXPECT_EQ(TextAt(Column, Row, c.width), shown);
        for (int i = 0; i < c.width; ++i) EXPECT_EQ(AttrAt(Column + i, Row), Accent) << "cell " << i;
        EXPECT_EQ(CharAt(Column + c.width, Row), 0) << "nothing after the field";
        EXPECT_EQ(CurrentAttribute, 0x1E);
        EXPECT_TRUE(machine.ScriptDone());
        // Cells are cleared to 0 because the next case expects 0 just after its field, and widths
        // differ between cases.
        std::memset(machine.video, 0, sizeof machine.video);
    }
}

// The flag left on by an earlier field is reset on entry: the 9 replaces the 1 and gives "923",
// where inserting would give "912".
TEST_F(FieldEditorTest, InsertModeStartsOverwriting) {
    InsertMode = 1;
    Edit("123", 3, 0x8080, "9\r");
    EXPECT_STREQ(buffer, "923");
}

// The selector sits from bit 6 upwards, so 2 << 6 is the 0x80 used by the other tests. Of the
// colours set in the fixture 1 takes the third, 2 the second, and 4 and 8 the first. Values with
// no single colour, such as 0, 3 and 15, draw in CurrentAttribute.
TEST_F(FieldEditorTest, ColourSelector) {
    struct {
        int selector;
        uint8_t attribute;
    } cases[] = {{1, 0x4E}, {2, Accent}, {4, 0x17}, {8, 0x17}, {0, 0x1E}, {3, 0x1E}, {15, 0x1E}};
    for (const auto& c : cases) {
        EXPECT_EQ(Edit("7", 2, c.selector << 6, "\r"), 13);
        EXPECT_EQ(AttrAt(Column, Row), c.attribute) << "selector " << c.selector;
        // The text fills one cell of two, so this checks that the blank rest gets the colour too.
        EXPECT_EQ(AttrAt(Column + 1, Row), c.attribute) << "selector " << c.selector;
        EXPECT_EQ(CurrentAttribute, 0x1E);
    }
}

// With no cells the editor returns 0 at once. The marker bytes, which a field of normal width
// drops, stay in the buffer, nothing is drawn and the queued keys stay unread.
TEST_F(FieldEditorTest, WidthZeroDoesNothing) {
    EXPECT_EQ(Edit("1\x1b"
                   "2",
                   0, 0x8080, "5\r"),
              0);
    EXPECT_STREQ(buffer,
                 "1\x1b"
                 "2");
    EXPECT_EQ(CharAt(Column, Row), 0);
    EXPECT_FALSE(machine.ScriptDone());  // no key was read
}

TEST_F(FieldEditorTest, ReadsTheKeyboardOnly) {
    PendingKey = KeyEnter;
    // The script is empty, so the 13 can only have come from PendingKey.
    EXPECT_EQ(Edit("12", 3, 0x8080, ""), 13);  // PendingKey counts as the next key
}

}  // namespace
