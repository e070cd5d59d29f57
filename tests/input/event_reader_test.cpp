#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/event_reader.h"
#include "screen/screen_model.h"
#include "support/scripted_test.h"

namespace {

using namespace std::string_literals;

// A driver whose pointer has already moved by a drift when it is centred,
// as if the mouse moved between the centring and the first look.
struct DriftingMachine : InstalledScriptedMachine {
    int driftX = 0, driftY = 0;
    // With no drift this puts the pointer exactly where it was asked to be. With one, each
    // centring counts at once as motion of that size.
    void MouseSetPosition(int x, int y) override {
        mouseX = x + driftX;
        mouseY = y + driftY;
    }
};

// Button codes that tell the three apart from every cursor code.
constexpr KeyCode LeftCode = 101, RightCode = 102, BothCode = 103;

// The tests queue their input on mouse, a machine of their own with a drift that can be set.
class EventReaderTest : public ScriptedTest {
protected:
    EventReaderTest() {
        InitVideo();
        // The mouse has to be there before ResetMouse asks for it, since that call is what sets
        // MousePresent to 1.
        mouse.mousePresent = true;
        ResetMouse();
    }
    KeyCode Read(int h = 1, int v = 1) { return ReadEvent(h, v, LeftCode, RightCode, BothCode); }

    DriftingMachine mouse;
};

struct MotionCase {
    int h, v, dx, dy;
    KeyCode expected;  // 'k' when the motion gives nothing and the key that follows it comes
};

TEST_F(EventReaderTest, MotionThresholds) {
    // The threshold is the sensitivity plus 3, at most 80, and the motion must exceed it: 1 gives
    // 4, so 4 is ignored and 5 counts; 20 gives 23; 100 would give 103 and is capped. A
    // sensitivity of 0 turns its axis off.
    const MotionCase cases[] = {
        {1, 1, -4, 0, 'k'},       {1, 1, -5, 0, KeyLeft},    {1, 1, 4, 0, 'k'},   {1, 1, 5, 0, KeyRight},
        {1, 1, 0, -4, 'k'},       {1, 1, 0, -5, KeyUp},      {1, 1, 0, 4, 'k'},   {1, 1, 0, 5, KeyDown},
        {20, 1, -23, 0, 'k'},     {20, 1, -24, 0, KeyLeft},                        // threshold 23
        {10, 5, 0, 8, 'k'},       {10, 5, 0, 9, KeyDown},                          // threshold 8
        {100, 1, 80, 0, 'k'},     {100, 1, 81, 0, KeyRight},                       // capped at 80
        {0, 1, -50, 0, 'k'},      {0, 1, 50, 0, 'k'},        {1, 0, 0, -50, 'k'},  // axis off
        {0, 1, 50, 5, KeyDown},                                                    // the other axis still counts
        {1, 1, -150, 0, KeyLeft}, {1, 1, 0, -150, KeyUp},                          // signed: below 0
    };
    for (const MotionCase& c : cases) {
        mouse.MouseMove(c.dx, c.dy);
        // The key ends the call when the motion is too small; without it ReadEvent would go on
        // waiting.
        mouse.Keys("k");
        EXPECT_EQ(Read(c.h, c.v), c.expected) << c.h << "," << c.v << " moved " << c.dx << "," << c.dy;
        EXPECT_EQ(PendingKey, 0) << c.dx << "," << c.dy;
        // When the motion gave a code, the "k" is still unread. It is used up here, and PendingKey
        // is cleared first, so a failing case does not spoil the next.
        PendingKey = 0;
        while (KeyAvailable() || !mouse.ScriptDone()) ReadKey();
    }
}

// Neither step passes the threshold of 4 alone, but together they make -5. The pointer must
// therefore not be centred again between two passes of one call.
TEST_F(EventReaderTest, SlowMotionAddsUpWithinOneCall) {
    mouse.MouseMove(-3, 0);
    mouse.MouseMove(-2, 0);
    EXPECT_EQ(Read(), KeyLeft);
}

// The horizontal code comes first and the vertical one waits in PendingKey. The unchanged mouseX
// shows that the second call returned it without centring the pointer.
TEST_F(EventReaderTest, DiagonalGivesTheSecondAxisThroughPendingKey) {
    struct {
        int dx, dy;
        KeyCode first, second;
    } cases[] = {{5, -5, KeyRight, KeyUp}, {-5, 5, KeyLeft, KeyDown}, {-9, -9, KeyLeft, KeyUp}};
    for (const auto& c : cases) {
        mouse.MouseMove(c.dx, c.dy);
        EXPECT_EQ(Read(), c.first);
        EXPECT_EQ(PendingKey, c.second);
        int x = mouse.mouseX;
        EXPECT_EQ(Read(), c.second);  // the script is spent: no waiting, no driver call
        EXPECT_EQ(mouse.mouseX, x);
        EXPECT_EQ(PendingKey, 0);
    }
}

TEST_F(EventReaderTest, Buttons) {
    struct {
        std::vector<int> states;
        KeyCode expected;
    } cases[] = {
        {{1, 0}, LeftCode},       {{2, 0}, RightCode},
        {{3, 0}, BothCode},       {{1, 3, 2, 0}, BothCode},
        {{1, 3, 1, 0}, BothCode}, {{2, 3, 1, 0}, BothCode},
        {{2, 3, 2, 0}, BothCode}, {{1, 5, 0}, LeftCode},
        {{2, 6, 0}, RightCode},   {{4, 0}, 'k'},  // the middle button alone gives nothing
    };
    for (const auto& c : cases) {
        for (int state : c.states) mouse.MouseButtons(state);
        mouse.Keys("k");
        EXPECT_EQ(Read(), c.expected) << c.states.size() << " states ending " << c.expected;
        if (c.expected != 'k') {
            EXPECT_EQ(mouse.mouseButtons, 0);  // returned only once every button is up
            // The key queued after the release must still be there, so the button handling did not
            // swallow it.
            EXPECT_EQ(ReadKey(), 'k');
        }
        EXPECT_TRUE(mouse.ScriptDone());
    }
}

// A key typed while a button is held ends the click as its release would:
// the click's code, then the key. The button gives no second click, neither
// when its release comes at last nor while it stays down; pressed again
// after the release it clicks as ever.
TEST_F(EventReaderTest, KeyDuringAHeldButtonEndsTheClick) {
    struct {
        int held;
        KeyCode click;
    } cases[] = {{1, LeftCode}, {2, RightCode}, {3, BothCode}};
    for (const auto& c : cases) {
        mouse.MouseButtons(c.held);
        mouse.Keys("k");
        EXPECT_EQ(Read(), c.click) << "held " << c.held;
        EXPECT_EQ(Read(), 'k');
        mouse.Keys("j");  // still held, never released
        EXPECT_EQ(Read(), 'j');
        mouse.MouseButtons(0);  // the release at last
        mouse.Keys("m");
        EXPECT_EQ(Read(), 'm');
        mouse.MouseButtons(c.held);
        mouse.MouseButtons(0);
        EXPECT_EQ(Read(), c.click);
        EXPECT_TRUE(mouse.ScriptDone());
    }
}

// A button left held by a key does not make a later click of the other
// one a click of both.
TEST_F(EventReaderTest, HeldButtonIsNoPartOfTheNextClick) {
    mouse.MouseButtons(2);
    mouse.Keys("k");
    EXPECT_EQ(Read(), RightCode);
    EXPECT_EQ(Read(), 'k');
    mouse.MouseButtons(3);
    mouse.MouseButtons(2);
    EXPECT_EQ(Read(), LeftCode);
}

// The drift of 5 and -5 would by itself give KeyRight with KeyUp pending. The button, already down
// at the first look, wins, and neither code may turn up later.
TEST_F(EventReaderTest, ButtonDiscardsTheMotionOfItsPass) {
    mouse.driftX = 5;
    mouse.driftY = -5;
    mouse.mouseButtons = 1;
    mouse.MouseButtons(0);
    EXPECT_EQ(Read(), LeftCode);
    EXPECT_EQ(PendingKey, 0);
}

// The drift of -10 is beyond the threshold of 4, yet the first call returns the key. The motion
// only shows in the call after it.
TEST_F(EventReaderTest, WaitingKeyWinsOverMotion) {
    mouse.driftX = -10;
    mouse.Keys("k");
    mouse.Idle();  // the key is in the buffer before the first look
    EXPECT_EQ(Read(), 'k');
    EXPECT_EQ(Read(), KeyLeft);
}

TEST_F(EventReaderTest, PendingKeyComesBeforeTheMouse) {
    mouse.mouseX = 7;
    PendingKey = KeyEsc;
    EXPECT_EQ(Read(), KeyEsc);
    EXPECT_EQ(mouse.mouseX, 7);  // the pointer was not even centred
}

// Each idle call brings one step of the script: two motions too small to count, then the Up key,
// which makes three. The machine counts cursor cells from 0, so cell (5, 2) is column 4, row 1.
TEST_F(EventReaderTest, IdlesOncePerEmptyPassAndShowsTheCursor) {
    GotoCell(5, 2);
    mouse.MouseMove(-1, 0);
    mouse.MouseMove(0, 1);
    mouse.Keys("\0H"s);
    EXPECT_EQ(Read(), KeyUp);
    EXPECT_EQ(mouse.idleCalls, 3);
    EXPECT_EQ(mouse.cursorRow, 1);
    EXPECT_EQ(mouse.cursorColumn, 4);
}

TEST_F(EventReaderTest, WithoutAMouseItIsReadKey) {
    // The fixture has set this to 1. At 0 the queued motion and buttons must have no effect, and
    // MouseButtonDown answers 0 for every mask.
    MousePresent = 0;
    mouse.MouseMove(-50, -50);
    mouse.MouseButtons(3);
    mouse.Keys("a\0\x44\r\x19\0P"s);
    const KeyCode expected[] = {'a', KeyEnter, 26, KeyDown};
    for (KeyCode key : expected) EXPECT_EQ(ReadEvent(20, 1, LeftCode, RightCode, BothCode), key);
    EXPECT_EQ(MouseButtonDown(7), 0);
}

TEST(MouseDriver, ResetReportsTheMouseAndNeverForgetsIt) {
    InstalledScriptedMachine machine;
    MousePresent = 0;
    EXPECT_EQ(ResetMouse(), 0);
    EXPECT_EQ(MousePresent, 0);
    machine.mousePresent = true;
    EXPECT_EQ(ResetMouse(), 1);
    EXPECT_EQ(MousePresent, 1);
    // ResetMouse returns what it finds now, but MousePresent stays at 1 once a mouse has been
    // seen.
    machine.mousePresent = false;
    EXPECT_EQ(ResetMouse(), 0);
    EXPECT_EQ(MousePresent, 1);

    machine.mouseButtons = 4;
    // The argument is a mask of button bits: with only 4 down, a mask of 3 finds nothing.
    EXPECT_EQ(MouseButtonDown(4), 1);
    EXPECT_EQ(MouseButtonDown(3), 0);
    SetMousePosition(12, 34);
    EXPECT_EQ(MouseX(), 12);
    EXPECT_EQ(MouseY(), 34);
}

}  // namespace
