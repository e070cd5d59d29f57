// Back-colour erase inside tmux and screen: trusted only under their own
// TERM; without it, coloured blanks are written out, never erased.
#include <gtest/gtest.h>

#include <string>

#include "platform/code_page_437.h"
#include "platform/terminal/back_colour_erase.h"
#include "platform/terminal/display.h"
#include "pty_screen.h"
#include "screen_replay.h"

namespace {

// One environment: TERM, and the variables that tmux and screen set for the programs inside them,
// null where unset.
struct Where {
    const char *term, *tmux, *sty;
    bool trusted;
};

TEST(BackColourErase, TrustedOutsideMultiplexersAndUnderTheirOwnTerm) {
    // Inside a multiplexer the answer depends on TERM naming tmux or screen, so a missing TERM is
    // refused there. Empty tmux and sty values count as not being inside one.
    const Where cases[] = {
        {"xterm-256color", nullptr, nullptr, true},
        {"xterm-256color", "/tmp/tmux-0/default,1,0", nullptr, false},
        {"linux", "/tmp/tmux-0/default,1,0", nullptr, false},
        {"tmux-256color", "/tmp/tmux-0/default,1,0", nullptr, true},
        {"screen-256color", "/tmp/tmux-0/default,1,0", nullptr, true},
        {"xterm-256color", nullptr, "1234.pts-0.host", false},
        {"screen", nullptr, "1234.pts-0.host", true},
        {"xterm-256color", "", "", true},
        {nullptr, "/tmp/tmux-0/default,1,0", nullptr, false},
    };
    for (const Where& where : cases)
        EXPECT_EQ(BackColourEraseTrusted(where.term, where.tmux, where.sty), where.trusted)
            << (where.term ? where.term : "(no TERM)") << " tmux " << (where.tmux ? where.tmux : "-") << " sty "
            << (where.sty ? where.sty : "-");
}

// A title line and a bottom line that end in coloured blanks, as the
// editor's do, on a terminal that does not erase with the background.
TEST(BackColourErase, ColouredBlanksKeepTheirBackground) {
    uint8_t video[4000];
    for (int i = 0; i < 2000; ++i) video[2 * i] = 0xB2, video[2 * i + 1] = 0x78;
    auto line = [&](int row, const char* text, uint8_t attribute) {
        for (int column = 0; column < 80; ++column) {
            video[(row * 80 + column) * 2] = uint8_t(text[0] && column < 40 ? text[column % 5] : ' ');
            video[(row * 80 + column) * 2 + 1] = attribute;
        }
    };
    line(0, "Title", 0x70);
    line(24, "Keys ", 0x30);
    line(12, "", 0x1E);
    for (bool stopped : {false, true}) {
        PtyScreen pty("xterm-256color", 25, 80);
        FrameDiff shown;  // the image on the terminal
        TerminalDisplay display{shown};
        display.Start(ColourDepth::Full256, pty.OutputFd());
        if (stopped) display.AvoidBackColourErase();
        pty.Take();
        ScreenReplay replay(25, 80);
        replay.backColourErase = false;
        int lost = 0;
        auto count = [&] {
            display.Show(video, 0, 0);
            ASSERT_TRUE(replay.Feed(pty.Take())) << replay.unknown;
            for (int row = 0; row < 25; ++row)
                for (int column = 0; column < 80; ++column) {
                    uint8_t attribute = video[(row * 80 + column) * 2 + 1];
                    if (replay.At(row, column).background !=
                        StyleOfAttribute(attribute, ColourDepth::Full256).background)
                        ++lost;
                }
        };
        count();
        line(0, "", 0x70);  // the title goes: the line is blank
        line(12, "", 0x4F);
        count();
        if (stopped)
            EXPECT_EQ(lost, 0);
        else
            EXPECT_GT(lost, 0) << "the model should show erased cells without their background";
    }
}

}  // namespace
