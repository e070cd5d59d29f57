// The mouse and blink choices from TERM and the user's settings.
#include <gtest/gtest.h>

#include "platform/terminal/terminal_quirks.h"

namespace {

TEST(TerminalQuirks, MouseMode) {
    struct {
        const char *term, *tmux, *setting;
        bool hasMouse;
        MouseMode mode;
    } cases[] = {
        {"xterm-256color", nullptr, nullptr, true, MouseMode::Motion},
        {"screen", nullptr, nullptr, true, MouseMode::Clicks},
        {"screen.xterm-256color", "", nullptr, true, MouseMode::Clicks},
        {"screen-256color", "/tmp/tmux-0/default,1,0", nullptr, true, MouseMode::Motion},  // tmux's screen TERM
        {"screen", nullptr, "motion", true, MouseMode::Motion},
        {"xterm", nullptr, "clicks", true, MouseMode::Clicks},
        {"xterm", nullptr, "off", true, MouseMode::Off},
        {"linux", nullptr, nullptr, false, MouseMode::Off},
        {"linux", nullptr, "motion", false, MouseMode::Motion},  // the user knows better
        {"screen", nullptr, "sometimes", true, MouseMode::Clicks},
        {nullptr, nullptr, nullptr, true, MouseMode::Motion},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseMouseMode(c.term, c.tmux, c.setting, c.hasMouse), c.mode)
            << (c.term ? c.term : "(no TERM)") << " " << (c.setting ? c.setting : "");
}

TEST(TerminalQuirks, BlinkMode) {
    struct {
        const char *term, *setting;
        BlinkMode mode;
    } cases[] = {
        {"xterm-256color", nullptr, BlinkMode::Terminal}, {"rxvt-unicode-256color", nullptr, BlinkMode::Emulate},
        {"xterm-kitty", nullptr, BlinkMode::Emulate},     {"alacritty", nullptr, BlinkMode::Emulate},
        {"alacritty", "terminal", BlinkMode::Terminal},   {"xterm", "emulate", BlinkMode::Emulate},
        {"rxvt-unicode", "bright", BlinkMode::Bright},    {"xterm", "often", BlinkMode::Terminal},
        {nullptr, nullptr, BlinkMode::Terminal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseBlinkMode(c.term, c.setting), c.mode)
            << (c.term ? c.term : "(no TERM)") << " " << (c.setting ? c.setting : "");
}

}  // namespace
