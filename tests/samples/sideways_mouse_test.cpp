// The mouse on the two screens that are left sideways: a sideways push must
// be larger than an up or down push, the right button does nothing.
#include <gtest/gtest.h>

#include "input/event_reader.h"
#include "samples/key_line_screen.h"
#include "samples/settings_screen.h"
#include "support/window_test.h"

namespace {

struct MouseStep {
    int dx, dy;
    int buttons;  // the new button state, or -1 for a move
};

struct SidewaysScreen {
    const char* name;
    int (*run)();
    int barColumn;
    int rowAfterEnter;  // where the left button (Enter) puts the bar from row 7
};

const SidewaysScreen Screens[] = {
    {"settings", [] { return RunSettingsScreen(false); }, 29, 7},
    {"key line", RunKeyLineScreen, 47, 8},
};

class SidewaysMouseTest : public WindowTest {
protected:
    // The screen's result, or StillWaiting when it was still waiting.
    int Run(const SidewaysScreen& screen, const std::vector<MouseStep>& steps) {
        for (const MouseStep& s : steps) {
            if (s.buttons < 0)
                machine.MouseMove(s.dx, s.dy);
            else
                machine.MouseButtons(s.buttons);
        }
        return RunScreen(screen.run);
    }

    int BarRow(int column) const {
        for (int row = 7; row <= 12; ++row)
            if (AttrAt(column, row) == 0x0E) return row;
        return 0;
    }
};

TEST_F(SidewaysMouseTest, DeadZonesAndButtons) {
    machine.mousePresent = true;
    ResetMouse();
    struct Case {
        const char* what;
        std::vector<MouseStep> steps;
        int result;  // StillWaiting: still open
        int barRow;  // 0: use the screen's row after Enter
    };
    const Case cases[] = {
        {"right button", {{0, 0, 2}, {0, 0, 0}}, StillWaiting, 7},
        {"both buttons", {{0, 0, 1}, {0, 0, 3}, {0, 0, 0}}, StillWaiting, 7},
        {"left button", {{0, 0, 1}, {0, 0, 0}}, StillWaiting, 0},
        {"small push right", {{23, 0, -1}}, StillWaiting, 7},
        {"small push left", {{-23, 0, -1}}, StillWaiting, 7},
        {"push right", {{24, 0, -1}}, 4, 7},
        {"push left", {{-24, 0, -1}}, 19, 7},
        {"small push down", {{0, 4, -1}}, StillWaiting, 7},
        {"push down", {{0, 5, -1}}, StillWaiting, 8},
    };
    for (const SidewaysScreen& screen : Screens)
        for (const Case& c : cases) {
            std::memcpy(machine.video, before, sizeof before);
            SCOPED_TRACE(std::string(screen.name) + ": " + c.what);
            EXPECT_EQ(Run(screen, c.steps), c.result);
            if (c.result == StillWaiting) {
                EXPECT_EQ(BarRow(screen.barColumn), c.barRow ? c.barRow : screen.rowAfterEnter);
            } else {
                EXPECT_TRUE(ScreenAsBefore());
            }
        }
}

}  // namespace
