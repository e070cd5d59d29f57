// The terminal machine's input side: mouse button changes kept in order and
// bounded, input dropped while the screen is hidden, and clicks through the
// event reader when several reports arrive in one read.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "input/event_reader.h"
#include "platform/machine_input.h"
#include "platform/terminal/input_decoder.h"
#include "screen/screen_model.h"
#include "support/scripted_test.h"

namespace {

// The button states the program sees, polling once after each report batch
// and once after each idle until nothing waits.
std::vector<int> SeenButtons(MouseDriver& mouse, const std::vector<int>& reported) {
    for (int buttons : reported) mouse.Report({3, 4, buttons});
    std::vector<int> seen = {mouse.Buttons()};
    while (mouse.NextButtons()) seen.push_back(mouse.Buttons());
    return seen;
}

// A flood of keys is kept up to the room and no further; an extended key
// that does not fit is dropped whole, so no scan code is read as a character.
TEST(TerminalInputFlood, KeepsTheRoomAndWholeKeys) {
    MachineInput input;
    DecodedInput flood;
    flood.keys.assign(MachineInput::KeyRoom - 1, 'a');
    flood.keys += std::string("\0H", 2);  // Up: one byte of room left
    flood.keys += "b";
    flood.keys += std::string(10000, 'c');
    EXPECT_TRUE(input.Take(flood));
    std::string read;
    while (input.KeyWaiting()) read += char(input.NextKey());
    EXPECT_EQ(read, std::string(MachineInput::KeyRoom - 1, 'a') + "b");
    DecodedInput later;
    later.keys = std::string("\0H", 2);
    input.Take(later);
    EXPECT_EQ(input.NextKey(), 0);
    EXPECT_EQ(input.NextKey(), 'H');
}

TEST(MouseDriverButtons, EveryChangeOnceInOrder) {
    struct {
        std::vector<int> reported, seen;
    } cases[] = {
        {{1}, {1}},
        {{1, 0}, {1, 0}},
        {{1, 0, 1, 0}, {1, 0, 1, 0}},
        {{1, 1, 1, 0, 0}, {1, 0}},  // motion with a button held changes nothing
        {{1, 3, 1, 0}, {1, 3, 1, 0}},
        {{0, 0}, {0}},
    };
    for (const auto& c : cases) {
        MouseDriver mouse;
        EXPECT_EQ(SeenButtons(mouse, c.reported), c.seen) << c.reported.size() << " reports";
    }
}

TEST(MouseDriverButtons, FloodIsBoundedAndEndsAsReported) {
    MouseDriver mouse;
    for (int i = 0; i < 100000; ++i) mouse.Report({i % 80, 5, i % 2 == 0 ? 1 : 0});
    mouse.Report({7, 5, 2});
    int handedOut = 0;
    while (mouse.NextButtons()) ++handedOut;
    EXPECT_LE(handedOut, MouseDriver::MaxChanges);
    EXPECT_EQ(mouse.Buttons(), 2);
    EXPECT_FALSE(mouse.NextButtons());
}

TEST(MouseDriverButtons, PositionIsTheLatestWhileChangesWait) {
    MouseDriver mouse;
    mouse.Report({10, 10, 0});
    mouse.SetPosition(100, 100);
    mouse.Report({11, 10, 1});
    mouse.Report({12, 9, 0});
    EXPECT_EQ(mouse.X(), 116);
    EXPECT_EQ(mouse.Y(), 92);
    EXPECT_EQ(mouse.Buttons(), 1);
    mouse.Reset();  // the latest state, nothing left waiting
    EXPECT_EQ(mouse.Buttons(), 0);
    EXPECT_FALSE(mouse.NextButtons());
}

DecodedInput Decoded(const std::string& keys, const std::vector<MouseReport>& mouse = {}) {
    DecodedInput input;
    input.keys = keys;
    input.mouse = mouse;
    return input;
}

TEST(TerminalInputHidden, DropsKeysAndMouseUntilShownAgain) {
    MachineInput input;
    DecodedInput early = Decoded("ab", {{10, 10, 0}, {10, 10, 1}, {10, 10, 0}});
    EXPECT_TRUE(input.Take(early));
    EXPECT_TRUE(early.Empty());
    input.mouse.SetPosition(100, 100);
    ASSERT_EQ(input.mouse.Buttons(), 1);

    input.Hide(true);  // what was not read yet goes as well
    EXPECT_FALSE(input.KeyWaiting());
    EXPECT_FALSE(input.mouse.NextButtons());
    DecodedInput typed = Decoded("\r\x1b", {{30, 2, 0}, {30, 2, 2}});
    EXPECT_FALSE(input.Take(typed));
    EXPECT_TRUE(typed.Empty());
    EXPECT_FALSE(input.KeyWaiting());
    EXPECT_EQ(input.mouse.X(), 100);
    EXPECT_EQ(input.mouse.Y(), 100);
    EXPECT_EQ(input.mouse.Buttons(), 1);  // as the program last saw it

    input.Hide(false);
    DecodedInput later = Decoded("k", {{40, 20, 1}, {41, 20, 1}});
    EXPECT_TRUE(input.Take(later));
    EXPECT_EQ(input.NextKey(), 'k');
    // The pointer is found where it is now: only the step after that moves it.
    EXPECT_EQ(input.mouse.X(), 108);
    EXPECT_EQ(input.mouse.Y(), 100);
}

// The terminal machine's input on a list of reads: each idle hands out a
// waiting button change, or else takes the next read, as the terminal
// machine does.
struct ReadsMachine : InstalledScriptedMachine {
    std::deque<std::string> reads;
    InputDecoder decoder;
    MachineInput input;

    void Idle() override {
        ++idleCalls;
        if (input.mouse.NextButtons()) return;
        if (reads.empty()) throw ScriptExhausted{};
        DecodedInput decoded;
        decoder.Feed(reads.front().data(), reads.front().size(), decoded);
        reads.pop_front();
        input.Take(decoded);
    }
    int KeyWaiting() override { return input.KeyWaiting() ? 1 : 0; }
    uint8_t ConsoleInput() override {
        while (!input.KeyWaiting()) Idle();
        return input.NextKey();
    }
    int MouseReset() override {
        input.mouse.Reset();
        return 1;
    }
    void MouseStatus(int* x, int* y, int* buttons) override {
        *x = input.mouse.X();
        *y = input.mouse.Y();
        *buttons = input.mouse.Buttons();
    }
    void MouseSetPosition(int x, int y) override { input.mouse.SetPosition(x, y); }
};

constexpr KeyCode LeftCode = 101, RightCode = 102, BothCode = 103;

class ClicksInOneRead : public testing::Test {
protected:
    ClicksInOneRead() {
        InitVideo();
        PendingKey = 0;
        ResetMouse();
    }
    // The codes ReadEvent returns until the reads are spent.
    std::vector<KeyCode> Codes() {
        std::vector<KeyCode> codes;
        try {
            for (;;) codes.push_back(ReadEvent(1, 1, LeftCode, RightCode, BothCode));
        } catch (const ScriptExhausted&) {}
        return codes;
    }
    ReadsMachine machine;
};

TEST_F(ClicksInOneRead, EachClickActsOnce) {
    const std::string leftClick = "\x1b[<0;10;5M\x1b[<0;10;5m";
    const std::string rightClick = "\x1b[<2;10;5M\x1b[<2;10;5m";
    struct {
        std::vector<std::string> reads;
        std::vector<KeyCode> codes;
    } cases[] = {
        {{leftClick}, {LeftCode}},
        {{leftClick + leftClick}, {LeftCode, LeftCode}},
        {{leftClick + rightClick + leftClick}, {LeftCode, RightCode, LeftCode}},
        {{"\x1b[<0;10;5M\x1b[<2;10;5M\x1b[<0;10;5m\x1b[<2;10;5m"}, {BothCode}},
        {{leftClick + "k"}, {'k', LeftCode}},  // a key waiting wins
        {{"\x1b[<0;10;5M", "\x1b[<0;10;5m" + leftClick}, {LeftCode, LeftCode}},
    };
    for (const auto& c : cases) {
        machine.reads.assign(c.reads.begin(), c.reads.end());
        EXPECT_EQ(Codes(), c.codes) << c.reads.front();
        EXPECT_EQ(MouseButtonDown(7), 0);
    }
}

// Each idle is a frame of the terminal machine. A button pressed and never
// released (a terminal that opened its own menu on it): the frames go on,
// and each key read acts before the next frame, the first one after the
// click's code. The release that comes late gives nothing; a click after it
// counts.
TEST_F(ClicksInOneRead, HeldButtonHoldsNoKey) {
    machine.reads = {"\x1b[<2;10;5M",
                     "\x1b[B",
                     "\x1b[A",
                     "\x1b[<0;10;5M\x1b[<0;10;5m",
                     "\x1b[<2;10;5m",
                     "x",
                     "\x1b[<2;10;5M\x1b[<2;10;5m"};
    struct Acted {
        KeyCode code;
        int frame;
        bool operator==(const Acted&) const = default;
    };
    std::vector<Acted> acted;
    try {
        for (;;) acted.push_back({ReadEvent(1, 1, LeftCode, RightCode, BothCode), machine.idleCalls});
    } catch (const ScriptExhausted&) {}
    const std::vector<Acted> expected = {{RightCode, 2}, {KeyDown, 2}, {KeyUp, 3},
                                         {LeftCode, 5},  {'x', 7},     {RightCode, 9}};
    EXPECT_EQ(acted.size(), expected.size());
    for (size_t i = 0; i < std::min(acted.size(), expected.size()); ++i)
        EXPECT_EQ(acted[i].code, expected[i].code) << "code " << i;
    EXPECT_TRUE(acted == expected);
    EXPECT_EQ(machine.idleCalls, 10);
}

// The terminal says in a motion report that no button is down: a release
// it never sent ends the click, and the next press is a click of its own.
TEST_F(ClicksInOneRead, MotionWithoutButtonsEndsAClick) {
    machine.reads = {"\x1b[<2;10;5M", "\x1b[<35;10;5M", "\x1b[<2;10;5M\x1b[<2;10;5m"};
    EXPECT_EQ(Codes(), (std::vector<KeyCode>{RightCode, RightCode}));
}

TEST_F(ClicksInOneRead, NothingActsWhileHidden) {
    machine.input.Hide(true);
    machine.reads = {"\x1b[<0;10;5M\x1b[<0;10;5mq\r"};
    EXPECT_EQ(Codes(), std::vector<KeyCode>{});
    machine.input.Hide(false);
    machine.reads = {"\x1b[<0;10;5M\x1b[<0;10;5m"};
    EXPECT_EQ(Codes(), std::vector<KeyCode>{LeftCode});
}

}  // namespace
