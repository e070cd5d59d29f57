/*
 * Queues scripted key bytes on the test machine and compares the codes ReadKey hands back with
 * expected ones. Single control bytes are looked up in one table, and scan codes that follow a
 * zero byte in another. The remaining tests cover how a pending key goes ahead of the queued ones,
 * how waiting lets the machine idle, and where the cursor stands after a read.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "input/key_codes.h"
#include "screen/screen_model.h"
#include "support/scripted_test.h"

namespace {

using namespace std::string_literals;

class KeyCodesTest : public ScriptedTest {
protected:
    KeyCodesTest() { InitVideo(); }
};

// The control bytes that have a code; every other one of 1..31 and 127 gives 0.
const std::map<int, KeyCode> ControlCodes = {
    {1, 8},    {2, 265}, {3, 3},   {4, 4},   {5, 5},   {6, 9},   {7, 7},   {8, 1000}, {9, 9},
    {10, 509}, {13, 13}, {14, 14}, {18, 18}, {19, 19}, {22, 22}, {24, 24}, {25, 26},  {27, 27},
};

// The scan codes that have a code (F10, 68, is dropped); all others give 0.
std::map<int, KeyCode> ExtendedCodes() {
    std::map<int, KeyCode> codes = {
        {15, 8}, {71, 28}, {72, 5}, {73, 18}, {75, 19}, {77, 4}, {79, 29}, {80, 24}, {81, 3}, {82, 22}, {83, 7},
    };
    // 59 gives 500 and 67 gives 508; the loop stops there because 68 must stay out of the map.
    for (int i = 0; i < 9; ++i) codes[59 + i] = KeyCode(500 + i);  // F1..F9
    for (int i = 0; i < 10; ++i) {
        codes[84 + i] = KeyCode(510 + i);   // Shift-F1..F10
        codes[94 + i] = KeyCode(520 + i);   // Ctrl-F1..F10
        codes[104 + i] = KeyCode(530 + i);  // Alt-F1..F10
    }
    return codes;
}

TEST_F(KeyCodesTest, ControlBytes) {
    std::string bytes;
    for (int b = 1; b < 32; ++b) bytes += char(b);
    bytes += char(127);
    machine.Keys(bytes);
    // The whole run is queued beforehand, so a byte that took its neighbour with it would shift
    // the later expectations.
    for (int b = 1; b < 32; ++b) {
        auto found = ControlCodes.find(b);
        EXPECT_EQ(ReadKey(), found == ControlCodes.end() ? 0 : found->second) << "byte " << b;
    }
    EXPECT_EQ(ReadKey(), 0) << "byte 127";
}

TEST_F(KeyCodesTest, CharactersPassThrough) {
    std::string bytes;
    for (int b = 32; b < 256; ++b)
        if (b != 127) bytes += char(b);
    machine.Keys(bytes);
    for (int b = 32; b < 256; ++b)
        if (b != 127) {
            EXPECT_EQ(ReadKey(), b);
        }
}

TEST_F(KeyCodesTest, EveryScanCode) {
    const std::map<int, KeyCode> codes = ExtendedCodes();
    for (int scan = 0; scan < 256; ++scan) {
        // F10 is dropped: the key after it is what ReadKey returns.
        machine.Keys("\0"s + char(scan) + (scan == 68 ? "\r" : ""));
        auto found = codes.find(scan);
        KeyCode expected = scan == 68 ? 13 : found == codes.end() ? 0 : found->second;
        EXPECT_EQ(ReadKey(), expected) << "scan code " << scan;
        // Both bytes must be used up, or a leftover would be read in the next round.
        EXPECT_TRUE(machine.ScriptDone()) << "scan code " << scan;
    }
}

TEST_F(KeyCodesTest, F10AloneKeepsWaiting) {
    machine.Keys("\0\x44"s);
    EXPECT_THROW(ReadKey(), ScriptExhausted);
}

TEST_F(KeyCodesTest, PendingKeyComesFirst) {
    machine.Keys("a");
    machine.Idle();  // the key is already waiting
    PendingKey = KeyUp;
    EXPECT_EQ(KeyAvailable(), -1);
    EXPECT_EQ(ReadKey(), KeyUp);
    EXPECT_EQ(PendingKey, 0);
    EXPECT_NE(KeyAvailable(), 0);
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(KeyAvailable(), 0);
}

TEST_F(KeyCodesTest, WaitingIdlesUntilAKeyArrives) {
    machine.MouseMove(1, 1);
    machine.MouseMove(1, 1);
    machine.Keys("x");
    EXPECT_EQ(ReadKey(), 'x');
    // Two mouse moves and the key make three idle calls.
    EXPECT_EQ(machine.idleCalls, 3);
}

TEST_F(KeyCodesTest, CursorShowsAtWritePosition) {
    // Column 10, row 3 counted from 1 is column 9, row 2 in the machine's zero-based cursor.
    GotoCell(10, 3);
    machine.Keys("a");
    ReadKey();
    EXPECT_EQ(machine.cursorRow, 2);
    EXPECT_EQ(machine.cursorColumn, 9);
}

}  // namespace
