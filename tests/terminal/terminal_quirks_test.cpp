// The mouse and blink choices from TERM and the user's settings.
#include <gtest/gtest.h>

#include "platform/terminal/terminal_quirks.h"

namespace {

// The expected modes follow an order: a recognised setting wins, even over hasMouse being false;
// without one, no mouse means Off; otherwise a TERM starting with "screen" gives Off unless the
// tmux hint is set and sty is not. Thus "screen-256color" under tmux gives Motion, but "screen"
// with both hints gives Off.
TEST(TerminalQuirks, MouseMode) {
    const char* tmux = "/tmp/tmux-0/default,1,0";
    struct {
        MultiplexerHints hints;
        // Null when the user set nothing; an unknown word such as "sometimes" must give the same
        // mode as null.
        const char* setting;
        bool hasMouse;
        MouseMode mode;
    } cases[] = {
        {{"xterm-256color", nullptr, nullptr}, nullptr, true, MouseMode::Motion},
        {{"screen", nullptr, "1.pts-0"}, nullptr, true, MouseMode::Off},
        {{"screen.xterm-256color", "", nullptr}, nullptr, true, MouseMode::Off},
        {{"screen-256color", tmux, nullptr}, nullptr, true, MouseMode::Motion},  // tmux's own TERM
        {{"screen", tmux, "1.pts-0"}, nullptr, true, MouseMode::Off},            // screen inside tmux
        {{"xterm-256color", tmux, "1.pts-0"}, nullptr, true, MouseMode::Motion},
        {{"screen", nullptr, nullptr}, "motion", true, MouseMode::Motion},
        {{"xterm", nullptr, nullptr}, "clicks", true, MouseMode::Clicks},
        {{"xterm", nullptr, nullptr}, "off", true, MouseMode::Off},
        {{"linux", nullptr, nullptr}, nullptr, false, MouseMode::Off},
        {{"linux", nullptr, nullptr}, "motion", false, MouseMode::Motion},  // the user knows better
        {{"screen", nullptr, nullptr}, "clicks", true, MouseMode::Clicks},
        {{"screen", nullptr, nullptr}, "sometimes", true, MouseMode::Off},
        {{nullptr, nullptr, nullptr}, nullptr, true, MouseMode::Motion},
    };
    // EXPECT lets the remaining rows run after a mismatch. The message tells rows apart by their
    // inputs: the row with both hints prints "screen tmux screen".
    for (const auto& c : cases)
        EXPECT_EQ(ChooseMouseMode(c.hints, c.setting, c.hasMouse), c.mode)
            << (c.hints.term ? c.hints.term : "(no TERM)") << " " << (c.hints.tmux ? "tmux " : "")
            << (c.hints.sty ? "screen " : "") << (c.setting ? c.setting : "");
}

// Unlike the mouse setting, "terminal" here cannot override a missing capability: xterm-kitty with
// hasBlink false still gives Emulate. "bright" and "emulate" hold either way.
TEST(TerminalQuirks, BlinkMode) {
    struct {
        // Without a usable setting, term matters even when hasBlink is true: alacritty gives
        // Emulate, a null term gives Terminal.
        const char *term, *setting;
        bool hasBlink;
        BlinkMode mode;
    } cases[] = {
        {"xterm-256color", nullptr, true, BlinkMode::Terminal},
        {"rxvt-unicode-256color", nullptr, true, BlinkMode::Emulate},
        {"xterm-kitty", nullptr, false, BlinkMode::Emulate},
        {"alacritty", nullptr, true, BlinkMode::Emulate},
        {"alacritty", "terminal", true, BlinkMode::Terminal},
        {"xterm", "emulate", true, BlinkMode::Emulate},
        {"rxvt-unicode", "bright", true, BlinkMode::Bright},
        {"xterm", "often", true, BlinkMode::Terminal},
        {nullptr, nullptr, true, BlinkMode::Terminal},
        // A description without blink: the terminal's blink would be nothing.
        {"xterm-kitty", "terminal", false, BlinkMode::Emulate},
        {"vt100-noblink", nullptr, false, BlinkMode::Emulate},
        {"vt100-noblink", "bright", false, BlinkMode::Bright},
        {"vt100-noblink", "emulate", false, BlinkMode::Emulate},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseBlinkMode(c.term, c.setting, c.hasBlink), c.mode)
            << (c.term ? c.term : "(no TERM)") << " " << (c.setting ? c.setting : "")
            << (c.hasBlink ? "" : " no blink");
}

}  // namespace
