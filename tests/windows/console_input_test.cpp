// Key and mouse records of the Win32 console as DOS sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/console_input.h"

namespace {

// Virtual-key codes and scan codes of the keys below.
constexpr uint16_t VkBack = 0x08, VkTab = 0x09, VkReturn = 0x0D, VkShift = 0x10, VkMenu = 0x12, VkEscape = 0x1B,
                   VkPrior = 0x21, VkEnd = 0x23, VkHome = 0x24, VkLeft = 0x25, VkUp = 0x26, VkDown = 0x28,
                   VkInsert = 0x2D, VkDelete = 0x2E, VkNumpad0 = 0x60, VkPacket = 0xE7, VkF1 = 0x70, VkF10 = 0x79,
                   VkF12 = 0x7B;

// Sets neither down nor repeat, so it relies on ConsoleKey's defaults being a press that counts
// once; the first case's single "a" rests on that. A scanCode left at 0 makes a record without
// one, and the decoder must then work from the virtual key, as when Alt with 'Q' still has to give
// code 16.
ConsoleKey Down(uint16_t virtualKey, char16_t character = 0, uint32_t controlKeys = 0, uint16_t scanCode = 0) {
    ConsoleKey key;
    key.virtualKey = virtualKey;
    key.character = character;
    key.controlKeys = controlKeys;
    key.scanCode = scanCode;
    return key;
}

// Takes the record by value, so the caller's press stays a press. The character is kept, which
// matters for Alt: its release can carry a character composed by the console.
ConsoleKey Up(ConsoleKey key) {
    key.down = false;
    return key;
}

// One decoder takes the whole sequence, since an Alt number builds up over several records; a new
// one for each call keeps a half-typed number out of the next case. Flush is not called, so a
// number still pending at the end is missing from the result.
std::string Bytes(const std::vector<ConsoleKey>& records) {
    ConsoleKeyDecoder decoder;
    std::string keys;
    for (const ConsoleKey& record : records) decoder.Key(record, keys);
    return keys;
}

// DOS gives a key without a character as a zero byte and then a code, so Extended(72) is the bytes
// 00 48. The zero comes from the count constructor because a plain "\0" literal would make an
// empty string.
std::string Extended(int scanCode) { return std::string(1, '\0') + char(scanCode); }

// keys is a std::string and not a C string because it may hold zero bytes, which must count in the
// comparison. Empty keys mean that the records must produce nothing.
struct KeyCase {
    const char* name;
    std::vector<ConsoleKey> records;
    std::string keys;
};

// Modifiers choose the code: F1 gives 59 alone, 84 with Shift, 94 with Ctrl and 104 with Alt. Ctrl
// and Alt together count as AltGr when the record has a character, which is then sent as it is;
// without one the key is an Alt key, so 'Q' gives code 16.
TEST(ConsoleKeys, RecordsBecomeDosKeyBytes) {
    // The record of Alt itself already has the Alt bit set in controlKeys. It must add no bytes of
    // its own, or each case that starts with it would fail.
    const ConsoleKey altDown = Down(VkMenu, 0, LeftAltKey, 0x38);
    // Alt digits add up in decimal and keep the low byte: 2, 0, 0 give 200, or C8, and 321 gives
    // 65, "A". Without Num Lock, End and Insert stand for 1 and 0, so 100 gives "d". Keypad
    // numbers end when Alt goes up; those typed above the letters outlast that and end at the
    // third digit, so a fourth digit starts a number that stays pending. Another key ends a number
    // first, and its own bytes follow. A terminal's copy of the composed character is swallowed
    // once, but an ordinary key with the same character still counts.
    const std::vector<KeyCase> cases = {
        {"letter", {Down('A', u'a', 0, 0x1E), Up(Down('A', u'a'))}, "a"},
        {"shifted letter", {Down(VkShift, 0, ShiftKey), Down('A', u'A', ShiftKey, 0x1E)}, "A"},
        {"code page 437 character", {Down(0xDE, u'ä')}, "\x84"},
        {"character outside code page 437", {Down(0xDE, u'€')}, ""},
        {"full-width digit and letter from an input method", {Down(0xE5, u'７'), Down(0xE5, u'ｑ')}, "7q"},
        {"Enter, Tab, Backspace, Esc",
         {Down(VkReturn, u'\r'), Down(VkTab, u'\t'), Down(VkBack, u'\b'), Down(VkEscape, 0x1B)},
         "\r\t\b\x1b"},
        {"Shift-Tab", {Down(VkTab, u'\t', ShiftKey)}, Extended(15)},
        {"Ctrl letter", {Down('Z', 0x1A, LeftCtrlKey, 0x2C)}, "\x1a"},
        {"Ctrl-@", {Down('2', 0, RightCtrlKey, 0x03)}, Extended(3)},
        {"arrows", {Down(VkUp, 0, EnhancedKey, 0x48), Down(VkLeft, 0, EnhancedKey, 0x4B)}, Extended(72) + Extended(75)},
        {"Ctrl arrow", {Down(VkLeft, 0, LeftCtrlKey | EnhancedKey, 0x4B)}, Extended(115)},
        {"Alt arrow", {Down(VkDown, 0, LeftAltKey | EnhancedKey, 0x50)}, Extended(160)},
        {"cursor block",
         {Down(VkInsert, 0, EnhancedKey), Down(VkDelete, 0, EnhancedKey), Down(VkHome, 0, EnhancedKey),
          Down(VkEnd, 0, EnhancedKey), Down(VkPrior, 0, EnhancedKey)},
         Extended(82) + Extended(83) + Extended(71) + Extended(79) + Extended(73)},
        {"keypad Home without Num Lock", {Down(VkHome, 0, 0, 0x47)}, Extended(71)},
        {"keypad digit with Num Lock", {Down(VkNumpad0 + 7, u'7', 0, 0x47)}, "7"},
        {"F-keys with modifiers",
         {Down(VkF1), Down(VkF1, 0, ShiftKey), Down(VkF1, 0, LeftCtrlKey), Down(VkF1, 0, LeftAltKey), Down(VkF10),
          Down(VkF12, 0, ShiftKey)},
         Extended(59) + Extended(84) + Extended(94) + Extended(104) + Extended(68) + Extended(136)},
        {"Alt letter by scan code", {altDown, Down('X', u'x', LeftAltKey, 0x2D)}, Extended(45)},
        {"Alt letter without scan code", {altDown, Down('Q', u'q', RightAltKey)}, Extended(16)},
        {"AltGr character", {Down('Q', u'@', RightAltKey | LeftCtrlKey, 0x10)}, "@"},
        {"Left Ctrl and Left Alt as AltGr", {Down('Q', u'@', LeftAltKey | LeftCtrlKey, 0x10)}, "@"},
        {"Right Ctrl and Right Alt as AltGr", {Down(0xBB, u'~', RightAltKey | RightCtrlKey, 0x1B)}, "~"},
        {"Ctrl Alt letter without a character", {Down('Q', 0, LeftAltKey | LeftCtrlKey, 0x10)}, Extended(16)},
        {"Ctrl Alt arrow", {Down(VkLeft, 0, LeftAltKey | LeftCtrlKey | EnhancedKey, 0x4B)}, Extended(155)},
        {"modifiers alone", {Down(VkShift, 0, ShiftKey), altDown, Down(0x11, 0, LeftCtrlKey)}, ""},
        {"repeat count",
         {[] {
             // Down has no parameter for the repeat count, so it is set here: one record with a
             // count of 3 must give three bytes.
             ConsoleKey key = Down('B', u'b');
             key.repeat = 3;
             return key;
         }()},
         "bbb"},
        // Alt with the keypad: the number on letting Alt go, the console's
        // own composed character dropped.
        {"Alt keypad 200",
         {altDown, Down(VkNumpad0 + 2, 0, LeftAltKey | 0x20, 0x50), Down(VkNumpad0, 0, LeftAltKey | 0x20, 0x52),
          Down(VkNumpad0, 0, LeftAltKey | 0x20, 0x52), Up(Down(VkMenu, u'╚', 0, 0x38))},
         "\xc8"},
        {"Alt keypad without Num Lock",
         {altDown, Down(VkEnd, 0, LeftAltKey, 0x4F), Down(VkInsert, 0, LeftAltKey, 0x52),
          Down(VkInsert, 0, LeftAltKey, 0x52), Up(Down(VkMenu, 0, 0, 0x38))},
         "d"},
        {"Alt keypad four digits",
         {altDown, Down(VkNumpad0, 0, LeftAltKey), Down(VkNumpad0, 0, LeftAltKey), Down(VkNumpad0 + 6, 0, LeftAltKey),
          Down(VkNumpad0 + 5, 0, LeftAltKey), Up(Down(VkMenu))},
         "A"},
        {"Alt keypad modulo 256",
         {altDown, Down(VkNumpad0 + 3, 0, LeftAltKey), Down(VkNumpad0 + 2, 0, LeftAltKey),
          Down(VkNumpad0 + 1, 0, LeftAltKey), Up(Down(VkMenu))},
         "A"},
        // A terminal that composes too sends its character as a record of
        // no key of its own after Alt goes up: taken once.
        {"Alt keypad composed by the terminal too",
         {altDown, Down(VkNumpad0 + 9, 0, LeftAltKey, 0x49), Down(VkNumpad0 + 7, 0, LeftAltKey, 0x47),
          Up(Down(VkMenu, u'a', 0, 0x38)), Down(0, u'a'), Up(Down(0, u'a')), Down(VkPacket, u'b')},
         "ab"},
        {"Alt keypad composed by the terminal before Alt goes up",
         {altDown, Down(VkNumpad0 + 9, 0, LeftAltKey), Down(VkNumpad0 + 7, 0, LeftAltKey), Down(VkPacket, u'a'),
          Up(Down(VkMenu, u'a'))},
         "a"},
        {"Alt keypad, then the terminal's record of another character",
         {altDown, Down(VkNumpad0 + 6, 0, LeftAltKey), Down(VkNumpad0 + 5, 0, LeftAltKey), Up(Down(VkMenu)),
          Down(VkPacket, u'B')},
         "AB"},
        {"Alt keypad, then the same character typed",
         {altDown, Down(VkNumpad0 + 9, 0, LeftAltKey), Down(VkNumpad0 + 7, 0, LeftAltKey), Up(Down(VkMenu)),
          Down('A', u'a', 0, 0x1E)},
         "aa"},
        {"Alt keypad 0 dropped", {altDown, Down(VkNumpad0, 0, LeftAltKey), Up(Down(VkMenu))}, ""},
        {"Alt digits above the letters, after the third",
         {altDown, Down('2', u'2', LeftAltKey, 0x03), Down('0', u'0', LeftAltKey, 0x0B),
          Down('0', u'0', LeftAltKey, 0x0B), Down('1', u'1', LeftAltKey, 0x02)},
         "\xc8"},
        {"Alt let go after each digit above the letters",
         {altDown, Down('2', u'2', LeftAltKey, 0x03), Up(Down(VkMenu)), altDown, Down('0', u'0', LeftAltKey, 0x0B),
          Up(Down(VkMenu)), altDown, Down('0', u'0', LeftAltKey, 0x0B), Up(Down(VkMenu))},
         "\xc8"},
        {"Alt number before another key",
         {altDown, Down('6', u'6', LeftAltKey), Down('5', u'5', LeftAltKey), Down(VkUp, 0, EnhancedKey)},
         "A" + Extended(72)},
    };
    // EXPECT lets the remaining cases run after a failure, and the name tells which one failed.
    for (const KeyCase& c : cases) EXPECT_EQ(Bytes(c.records), c.keys) << c.name;
}

// No press of Alt comes first: the Alt bit in the digits' own records is enough to start a number.
TEST(ConsoleKeys, AltNumberEndsBeforeMouseButtons) {
    ConsoleKeyDecoder decoder;
    std::string keys;
    decoder.Key(Down(VkNumpad0 + 6, 0, LeftAltKey), keys);
    decoder.Key(Down(VkNumpad0 + 6, 0, LeftAltKey), keys);
    EXPECT_EQ(keys, "");
    // Flush ends the number without a release of Alt: 6 and 6 make 66, which is "B".
    decoder.Flush(keys);
    EXPECT_EQ(keys, "B");
    // The first Flush also cleared the number, so a second one appends nothing.
    decoder.Flush(keys);
    EXPECT_EQ(keys, "B");
}

TEST(ConsoleMouse, RecordsBecomeDriverReports) {
    struct Case {
        ConsoleMouse record;
        bool reported;
        MouseReport report;
    };
    // Positions are held to the 80 by 25 screen, so 120, 40 becomes 79, 24, and only the three low
    // button bits pass, so 0x8 becomes 0. Wheel records are refused by their flags, whatever their
    // button bits hold.
    const Case cases[] = {
        {{10, 5, 0, 0x1}, true, {10, 5, 0}},          // moved
        {{10, 5, 0x1, 0}, true, {10, 5, 1}},          // left button
        {{0, 0, 0x2, 0}, true, {0, 0, 2}},            // rightmost button
        {{3, 4, 0x4, 0}, true, {3, 4, 4}},            // middle button
        {{79, 24, 0x7, 0}, true, {79, 24, 7}},        // all three
        {{120, 40, 0x8, 0}, true, {79, 24, 0}},       // past the screen; a fourth button
        {{5, 5, 0x00780000, 0x4}, false, {0, 0, 0}},  // wheel
        {{5, 5, 0, 0x8}, false, {0, 0, 0}},           // horizontal wheel
    };
    for (const Case& c : cases) {
        // Starts from zero in each round, so values left by the case before cannot satisfy the
        // checks.
        MouseReport report{};
        ASSERT_EQ(TranslateMouse(c.record, &report), c.reported) << c.record.column << "," << c.record.row;
        // A refused record has no report to compare; the zeros in its table row only fill the
        // place.
        if (!c.reported) continue;
        EXPECT_EQ(report.column, c.report.column);
        EXPECT_EQ(report.row, c.report.row);
        EXPECT_EQ(report.buttons, c.report.buttons);
    }
}

}  // namespace
