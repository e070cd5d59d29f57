// The exit dialog: its window, its choices and the way back to the bar.
#include <gtest/gtest.h>

#include "frame/exit_dialog.h"
#include "input/event_reader.h"
#include "support/window_checks.h"
#include "support/window_test.h"

namespace {

class ExitDialogTest : public WindowTest {
protected:
    // The dialog's result, or StillWaiting when it was still waiting for a key.
    int Run(const std::string& script) { return RunScreen(RunExitDialog, script); }
};

TEST_F(ExitDialogTest, DrawsItsWindow) {
    ASSERT_EQ(Run(""), StillWaiting);
    // The window with its shadow; the pattern shows beside and under it.
    EXPECT_EQ(Rows(50, 6, 28, 5),
              "┌────────────────────────┐|}\n"
              "│ Save                   │▓▓\n"
              "│ Leave                  │▓▓\n"
              "└────────────────────────┘▓▓\n"
              "bc▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
    ExpectWindow(machine.video, {50, 6, 3, 25}, 0x70, before);
    ExpectRun(51, 7, 24, 0x0E);
    ExpectRun(51, 8, 24, 0x70);
    EXPECT_EQ(machine.cursorRow, 24);
    EXPECT_EQ(machine.cursorColumn, 0);
}

TEST_F(ExitDialogTest, ChoicesAndTheWayBack) {
    struct Case {
        std::string keys;
        int result;
    };
    const Case cases[] = {
        {Enter, ExitSave},
        {Down + Enter, ExitWithoutSaving},
        {Down + Down + Enter, ExitWithoutSaving},
        {Down + Up + Enter, ExitSave},
        {Up + Enter, ExitSave},
        {Left, 19},
        {Down + Left, 19},
        {Esc + Right + Space + F1 + "x" + Enter, ExitSave},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.keys), c.result) << testing::PrintToString(c.keys);
        EXPECT_TRUE(ScreenAsBefore()) << testing::PrintToString(c.keys);
        EXPECT_EQ(machine.blocksInUse, blocksAtStart);
        EXPECT_FALSE(FileExists("kfg.@"));
    }
}

TEST_F(ExitDialogTest, BarFollowsTheSelectedLine) {
    ASSERT_EQ(Run(Down + Down), StillWaiting);
    ExpectRun(51, 7, 24, 0x70);
    ExpectRun(51, 8, 24, 0x0E);
}

TEST_F(ExitDialogTest, MouseButtonsAndItsDeadZone) {
    machine.mousePresent = true;
    ResetMouse();
    // Down by a small push, the right button does nothing, the left confirms.
    machine.MouseMove(0, 40);
    machine.MouseButtons(2);
    machine.MouseButtons(0);
    machine.MouseButtons(1);
    machine.MouseButtons(0);
    EXPECT_EQ(Run(""), ExitWithoutSaving);
    EXPECT_TRUE(ScreenAsBefore());

    // Sideways the push must be more than 23 units.
    machine.MouseMove(-23, 0);
    EXPECT_EQ(Run(""), StillWaiting);
    std::memcpy(machine.video, before, sizeof before);
    machine.MouseMove(-24, 0);
    EXPECT_EQ(Run(""), 19);
}

TEST_F(ExitDialogTest, SlotFileStandsInForMemory) {
    machine.faults.allocations = 0;
    ASSERT_EQ(Run(""), StillWaiting);
    EXPECT_TRUE(FileExists("kfg.@"));
    std::memcpy(machine.video, before, sizeof before);
    std::remove("kfg.@");
    EXPECT_EQ(Run(Down + Enter), ExitWithoutSaving);
    EXPECT_TRUE(ScreenAsBefore());
    EXPECT_FALSE(FileExists("kfg.@"));
}

TEST_F(ExitDialogTest, WithoutAScreenSaveDrawsNothing) {
    RefuseScreenSaves();
    EXPECT_EQ(Run(""), -2);
    EXPECT_TRUE(ScreenAsBefore());
    EXPECT_FALSE(FileExists("kfg.@"));
}

}  // namespace
