// The display on a pseudo-terminal: what it sends for a first image, for
// changes, for the cursor and for a terminal of the wrong size.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "platform/code_page_437.h"
#include "platform/terminal/curses_include.h"
#include "platform/terminal/display.h"
#include "platform/terminal/narrow_glyphs.h"
#include "platform/terminal/terminal_answers.h"
#include "pty_screen.h"
#include "screen_replay.h"

namespace {

// An 80 x 25 text screen laid out as PC video memory: row after row, a character byte and then its
// attribute, 2000 cells in 4000 bytes. It starts blank, grey on black.
struct Image {
    uint8_t bytes[4000];
    Image() {
        for (int i = 0; i < 2000; ++i) {
            bytes[2 * i] = ' ';
            bytes[2 * i + 1] = 0x07;
        }
    }
    // Nothing is clipped: text past column 79 goes on in the next row, and the caller must keep it
    // inside the 4000 bytes. Column 10 of row 24 starts at (24 * 80 + 10) * 2 = 3860. The text
    // ends at a zero byte, so character 0 cannot be put this way.
    void Put(int column, int row, const char* text, uint8_t attribute) {
        for (size_t i = 0; text[i]; ++i) {
            bytes[(row * 80 + column + i) * 2] = uint8_t(text[i]);
            bytes[(row * 80 + column + i) * 2 + 1] = attribute;
        }
    }
};

bool Has(const std::string& sent, const std::string& part) { return sent.find(part) != std::string::npos; }

class DisplayTest : public testing::Test {
protected:
    void Start(const char* term, int rows, int columns, ColourDepth depth) {
        pty.reset();  // one curses screen at a time
        pty = std::make_unique<PtyScreen>(term, rows, columns);
        display.Start(depth, pty->OutputFd());
        pty->Take();
    }
    std::string Show(int row = 0, int column = 0) {
        display.Show(image.bytes, row, column);
        std::string sent = pty->Take();
        std::erase(sent, '\0');    // padding of slow terminals
        std::erase(sent, '\x0f');  // shift-in of the character set
        return sent;
    }
    std::unique_ptr<PtyScreen> pty;
    FrameDiff tracker;  // the image on the terminal
    TerminalDisplay display{tracker};
    Image image;
};

TEST_F(DisplayTest, FirstImageThenOnlyChanges) {
    Start("xterm-256color", 25, 80, ColourDepth::Full256);
    image.Put(0, 0, " Title \x01\x18\xC9\xCD", 0x1E);
    image.Put(10, 24, "bottom", 0x70);
    std::string first = Show();
    EXPECT_TRUE(Has(first, "\x1b[38;5;227;48;5;19m Title ")) << first;
    EXPECT_TRUE(Has(first, "☺↑╔═"));
    EXPECT_TRUE(Has(first, "bottom"));
    EXPECT_EQ(Show(), "");  // nothing changed: nothing sent

    // Cell 5 of row 0 is the e of Title. 0x4F is white on red, entries 231 and 124, and the
    // neighbours must not be sent again with it.
    image.bytes[2 * 5 + 1] = 0x4F;  // one attribute
    std::string change = Show();
    EXPECT_TRUE(Has(change, "\x1b[38;5;231;48;5;124me")) << change;
    EXPECT_LT(change.size(), 64u) << change;
    EXPECT_FALSE(Has(change, "Tit"));
}

TEST_F(DisplayTest, CursorHiddenOffTheScreen) {
    Start("xterm-256color", 25, 80, ColourDepth::Full256);
    Show(3, 4);
    // Rows count from 0, so 25 is just below the last one; that position hides the cursor.
    EXPECT_TRUE(Has(Show(25, 0), "\x1b[?25l"));
    std::string back = Show(5, 7);
    EXPECT_TRUE(Has(back, "\x1b[?25h"));
    // Terminal positions count from 1: row 5, column 7 is sent as 6;8.
    EXPECT_TRUE(Has(back, "\x1b[6;8H")) << back;
}

TEST_F(DisplayTest, SmallTerminalGetsANoticeUntilResized) {
    Start("xterm-256color", 20, 70, ColourDepth::Full256);
    image.Put(0, 0, "Title", 0x1E);
    std::string notice = Show();
    EXPECT_TRUE(Has(notice, "The terminal is 70 x 20; make it at least 80 x 25.")) << notice;
    EXPECT_FALSE(Has(notice, "Title"));
    pty->Resize(30, 100);
    display.Resize(30, 100);
    std::string shown = Show();
    EXPECT_TRUE(Has(shown, "Title"));
    EXPECT_FALSE(Has(shown, "make it"));
}

TEST_F(DisplayTest, InvalidateRepaintsEverything) {
    Start("xterm-256color", 25, 80, ColourDepth::Full256);
    image.Put(0, 12, "middle", 0x1E);
    Show();
    // An unchanged image sends nothing, so the word can come a second time only from a full
    // repaint.
    display.Invalidate();
    std::string again = Show();
    EXPECT_TRUE(Has(again, "middle"));
    EXPECT_TRUE(Has(again, "\x1b[H\x1b[2J") || Has(again, "\x1b[2J")) << again.substr(0, 40);
}

TEST_F(DisplayTest, EightColoursByNameBrightAsBold) {
    Start("linux", 25, 80, ColourDepth::Eight);
    image.Put(0, 0, "Y", 0x1E);  // yellow on blue
    image.Put(0, 1, "b", 0x06);  // brown
    std::string sent = Show();
    EXPECT_TRUE(Has(sent, "\x1b[1;33;44mY")) << sent;
    EXPECT_TRUE(Has(sent, "33mb")) << sent;  // on black already
}

TEST_F(DisplayTest, MonochromeUsesVideoAttributes) {
    Start("vt100", 25, 80, ColourDepth::None);
    image.Put(0, 0, "reverse", 0x70);
    image.Put(0, 1, "under", 0x01);
    image.Put(0, 2, "hidden", 0x00);
    std::string sent = Show();
    // The end of the sequence alone is matched, as other codes may stand before the 7 or the 4.
    EXPECT_TRUE(Has(sent, "7mreverse")) << sent;
    EXPECT_TRUE(Has(sent, "4munder")) << sent;
    EXPECT_FALSE(Has(sent, "hidden"));
    EXPECT_FALSE(Has(sent, "38;5"));
}

// How the image is expected on the replayed terminal beyond its depth.
struct Expected {
    ColourDepth depth = ColourDepth::Full256;
    char32_t (*glyphOf)(uint8_t) = Cp437ToUnicode;
    BlinkMode blink = BlinkMode::Terminal;
    bool blinkOff = false;       // emulated blink in its off phase
    bool underlineOnly = false;  // no full reset: bold, blink and reverse cannot be switched off
};

// Every cell of the replayed terminal shows the image's glyph in its
// colours (blanks only their background, reverse and underline).
void ExpectScreen(const ScreenReplay& replay, const Image& image, const char* when, const Expected& expected = {},
                  int rows = 25) {
    ColourDepth depth = expected.depth;
    bool brightBackgrounds =
        expected.blink == BlinkMode::Bright && (depth == ColourDepth::Sixteen || depth == ColourDepth::Full256);
    int wrong = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 80 && wrong < 5; ++column) {
            uint8_t character = image.bytes[(row * 80 + column) * 2],
                    attribute = image.bytes[(row * 80 + column) * 2 + 1];
            CellStyle style = StyleOfAttribute(attribute, depth);
            if (style.blink && brightBackgrounds) style.background = TerminalColour((attribute >> 4 & 7) + 8, depth);
            bool hidden = style.invisible || (style.blink && expected.blinkOff);
            if (expected.blink == BlinkMode::Emulate || brightBackgrounds) style.blink = false;
            if (expected.underlineOnly) style.bold = style.blink = style.reverse = false;
            bool terminalColours = depth == ColourDepth::None;
            char32_t glyph = hidden ? U' ' : expected.glyphOf(character);
            const ReplayedCell& cell = replay.At(row, column);
            bool same = cell.glyph == glyph && cell.background == (terminalColours ? -1 : style.background) &&
                        cell.reverse == style.reverse && cell.underline == style.underline;
            if (glyph != U' ')
                same = same && cell.foreground == (terminalColours ? -1 : style.foreground) &&
                       cell.bold == style.bold && cell.blink == style.blink;
            if (!same) {
                ++wrong;
                ADD_FAILURE() << when << ": row " << row << ", column " << column << " shows U+" << std::hex
                              << unsigned(cell.glyph) << " in " << std::dec << cell.foreground << "/" << cell.background
                              << ", expected byte " << int(character) << " attribute " << int(attribute);
            }
        }
}

// A desktop like the editor's: a frame line, rows of the backdrop glyph,
// a window with a frame, a bottom line; runs reach the last column.
void DrawDesktop(Image& image) {
    // Every cell is written, so drawing the desktop again also wipes out a window or any earlier
    // text.
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column) {
            image.bytes[(row * 80 + column) * 2] = row == 1 ? 0xCD : 0xB2;
            image.bytes[(row * 80 + column) * 2 + 1] = row == 1 ? 0x1B : 0x78;
        }
    image.Put(0, 0, "  Title line of the desktop  ", 0x30);
    image.Put(0, 24, "  bottom line  ", 0x70);
}

// Covers rows 5 to 15 from column 10. Drawn over the desktop it leaves backdrop on both sides, so
// the long runs are cut in the middle of a row.
void DrawWindow(Image& image, uint8_t attribute) {
    image.Put(10, 5, "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF", attribute);
    for (int row = 6; row < 15; ++row) image.Put(10, row, "\xB3 text line       \xB3", attribute);
    image.Put(10, 15, "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9", attribute);
}

TEST_F(DisplayTest, RepeatedRunsShowTheSameScreen) {
    Start("xterm-256color", 25, 80, ColourDepth::Full256);
    ASSERT_TRUE(display.MayRepeat());
    // One replay takes in all the steps, so an update that leaves an old cell behind, or relies on
    // a wrong cursor position, shows up as a wrong screen.
    ScreenReplay replay(25, 80);
    auto step = [&](const char* when) {
        std::string sent = Show(3, 4);
        EXPECT_TRUE(replay.Feed(sent)) << when << ": " << replay.unknown;
        ExpectScreen(replay, image, when);
        return sent;
    };
    DrawDesktop(image);
    image.Put(30, 20, "\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2",
              0x8E);                                            // blinking
    image.Put(30, 21, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 0x00);  // hidden: blanks
    std::string first = step("first image");
    // ESC [ n b prints the last glyph n more times. One glyph and 77 or 78 repeats cover 78 or 79
    // of the 80 columns.
    EXPECT_TRUE(Has(first, "\x1b[77b") || Has(first, "\x1b[78b")) << "no repeat in the first image";

    DrawWindow(image, 0x1E);
    step("window opened");
    DrawDesktop(image);
    std::string closed = step("window closed");
    // The cells uncovered by the window hold the backdrop glyph alone, so a letter b can come only
    // from a repeat.
    EXPECT_TRUE(Has(closed, "b")) << closed;
    image.Put(40, 3, "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0", 0x4F);
    step("part of a row");
    display.Invalidate();
    step("drawn again");

    // The same image sent in full costs far more.
    display.StopRepeats();
    display.Invalidate();
    std::string full = step("without repeats");
    // A backdrop glyph is three bytes of UTF-8, so a row of 80 takes 240 bytes in full against a
    // handful as a repeat. A first image of 2000 bytes would have to grow past 3000 here.
    EXPECT_GT(full.size(), first.size() + first.size() / 2);
}

// With eight colours, attribute 00 is black on black in pair 0: after a
// repeated run it must still be sent in its colours.
TEST_F(DisplayTest, EightColourRunsKeepTheNextCellsColours) {
    Start("xterm", 25, 80, ColourDepth::Eight);
    ASSERT_TRUE(display.MayRepeat());
    ScreenReplay replay(25, 80);
    DrawDesktop(image);
    // Row 10 puts a coloured run at columns 20 to 39, black blocks at 40 to 61, a black x at 62
    // and a grey y at 63, so runs meet cells of other colours with no gap between.
    image.Put(20, 10, "\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2", 0x1E);
    image.Put(40, 10, "\xDB\xDB", 0x00);
    image.Put(42, 10, "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB", 0x00);
    image.Put(62, 10, "x", 0x00);
    image.Put(63, 10, "y", 0x07);
    for (const char* when : {"first image", "drawn again"}) {
        if (when[0] == 'd') display.Invalidate();
        std::string sent = Show(3, 4);
        EXPECT_TRUE(Has(sent, "b")) << when << ": no repeat";
        EXPECT_TRUE(replay.Feed(sent)) << replay.unknown;
        // ExpectScreen wants colour 0 on 0 for the black cells here, not -1, so a cell left in the
        // terminal's own colours fails.
        ExpectScreen(replay, image, when, {ColourDepth::Eight});
    }
    // A run, and before it the only other change: a black cell, the first
    // that the display draws after the run.
    image.Put(20, 12, "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0", 0x1E);
    image.Put(5, 11, "x", 0x00);
    EXPECT_TRUE(replay.Feed(Show(3, 4))) << replay.unknown;
    ExpectScreen(replay, image, "changed", {ColourDepth::Eight});
}

// A terminal whose ambiguous-width characters are wide gets ASCII
// stand-ins: every glyph in its own column.
TEST_F(DisplayTest, StandInsForWideAmbiguousGlyphs) {
    Start("xterm-256color", 25, 80, ColourDepth::Full256);
    DrawDesktop(image);
    DrawWindow(image, 0x1E);
    // The accented e lands in column 15, byte 80 in 23 and byte 7F in 24, which are looked at
    // below.
    image.Put(12, 8, "caf\x82 \x18\x19 \xE0\xF8 \x80\x7F", 0x1E);
    ScreenReplay garbled(25, 80);
    garbled.ambiguousWide = true;
    ASSERT_TRUE(garbled.Feed(Show()));
    // At takes the row first, Put the column: this is the second cell of the window's top edge.
    EXPECT_NE(garbled.At(5, 11).glyph, U'\u2500') << "the model should widen box drawing";

    display.UseStandIns(true);
    // The replay below starts empty, so it needs the whole screen and not just what changed.
    display.Invalidate();
    ScreenReplay replay(25, 80);
    replay.ambiguousWide = true;
    std::string sent = Show();
    ASSERT_TRUE(replay.Feed(sent)) << replay.unknown;
    ExpectScreen(replay, image, "stand-ins", {ColourDepth::Full256, NarrowGlyph});
    EXPECT_EQ(replay.At(5, 10).glyph, U'+');
    EXPECT_EQ(replay.At(5, 11).glyph, U'-');
    EXPECT_EQ(replay.At(6, 10).glyph, U'|');
    EXPECT_EQ(replay.At(2, 0).glyph, U'#');
    EXPECT_EQ(replay.At(8, 15).glyph, U'e');
    EXPECT_EQ(replay.At(8, 23).glyph, U'\u00C7');  // not ambiguous: kept
    EXPECT_EQ(replay.At(8, 24).glyph, U'\u2302');
}

// Each update is one synchronized update where the terminal has them: the
// marks around every frame, nothing outside them, and nothing at all for
// an update that changes nothing.
TEST_F(DisplayTest, SynchronizedUpdatesWrapEveryFrame) {
    for (bool synchronized : {true, false}) {
        Start("xterm-256color", 25, 80, ColourDepth::Full256);
        display.Synchronize(synchronized);
        auto frame = [&](const char* when, int row = 3, int column = 4) {
            std::string sent = Show(row, column);
            EXPECT_FALSE(sent.empty()) << when;
            if (!synchronized) {
                EXPECT_FALSE(Has(sent, "2026")) << when;
                return;
            }
            EXPECT_TRUE(sent.starts_with("\x1b[?2026h")) << when;
            EXPECT_TRUE(sent.ends_with("\x1b[?2026l")) << when;
            EXPECT_EQ(sent.find("\x1b[?2026", 1), sent.size() - 8) << when;
        };
        DrawDesktop(image);
        frame("first image");
        EXPECT_EQ(Show(3, 4), "");
        DrawWindow(image, 0x1E);
        frame("window opened");
        frame("cursor moved", 7, 7);
        frame("cursor hidden", 25, 0);
        display.Invalidate();
        frame("drawn again");
        display.Resize(20, 70);
        frame("too small");
        display.Resize(25, 80);
        frame("fits again");
    }
}

TEST_F(DisplayTest, NoRepeatsWithoutRep) {
    Start("tmux-256color", 25, 80, ColourDepth::Full256);
    EXPECT_FALSE(display.MayRepeat());
    DrawDesktop(image);
    ScreenReplay replay(25, 80);
    std::string sent = Show();
    ASSERT_TRUE(replay.Feed(sent)) << replay.unknown;
    ExpectScreen(replay, image, "tmux");
    // A plain b would be found in the text of the bottom line; 8b is how a repeat of 78 ends.
    EXPECT_FALSE(Has(sent, "8b")) << "a repeat on a terminal without rep";
}

// Random frames on a table of terminals and ways of showing blink: runs of
// one cell, blanks in every attribute, scattered single changes, blinking
// cells, the cursor anywhere or hidden, a full redraw and a spell too
// small now and then. After every frame the replayed terminal shows the
// image; it erases in the background only where the description says so
// and the display may trust it.
struct RandomCase {
    const char* name;
    const char* term;
    ColourDepth depth;
    BlinkMode blink;
    bool trustBackground;
    void (*adjust)(TerminalDescription&) = nullptr;  // the description changed from TERM's
};

// Descriptions that real terminals have, made from xterm's: no full
// reset; auto-margin without xenl and without a way to switch the wrap
// off, inserting in insert mode or by inserting a blank.
void WithoutReset(TerminalDescription& terminal) {
    terminal.strings.erase("sgr0");
    terminal.strings.erase("sgr");
}
void EarlyWrap(TerminalDescription& terminal) {
    terminal.lateWrap = false;
    terminal.strings.erase("rmam");
    terminal.strings.erase("smam");
}
void EarlyWrapInsertingBlanks(TerminalDescription& terminal) {
    EarlyWrap(terminal);
    terminal.strings.erase("smir");
    terminal.strings.erase("rmir");
}

class RandomFramesTest : public testing::TestWithParam<RandomCase> {
protected:
    // Changes part of the image in one of four ways: a rectangle of one cell (0), a piece of a row
    // of one cell (1), a piece of a row with a random cell in each column (2), or a single cell
    // (3).
    void Scribble() {
        auto pick = [this](int n) { return int(random() % unsigned(n)); };
        static constexpr uint8_t Attributes[] = {0x07, 0x1E, 0x70, 0x00, 0x8E, 0x01, 0x4F, 0x78, 0x0F, 0xF1, 0x88};
        static constexpr uint8_t Characters[] = {' ', 0xB2, 0xC4, 'a', 0xDB, 0x00, 0xFF, 'x'};
        int kind = pick(4), row = pick(25), column = pick(80);
        // Sizes are drawn from what is left to the edge, so no write leaves the image: from row 20
        // the height is 1 to 5, and row 24 is the last.
        int rows = kind == 0 ? 1 + pick(25 - row) : 1, columns = kind == 3 ? 1 : 1 + pick(80 - column);
        uint8_t character = Characters[pick(8)], attribute = Attributes[pick(11)];
        for (int r = row; r < row + rows; ++r)
            for (int c = column; c < column + columns; ++c) {
                uint8_t* cell = image.bytes + (r * 80 + c) * 2;
                cell[0] = kind == 2 ? Characters[pick(8)] : character;
                cell[1] = kind == 2 ? Attributes[pick(11)] : attribute;
            }
    }
    // The fixed seed gives a case the same edits on every run, so the frame number in a failure
    // can be reached again.
    std::mt19937 random{20261225};
    Image image;
};

TEST_P(RandomFramesTest, EveryFrameShowsTheImage) {
    const RandomCase& test = GetParam();
    // Without its description the pty's newterm aborts without a word.
    ASSERT_EQ(std::system(("infocmp " + std::string(test.term) + " >/dev/null 2>&1").c_str()), 0)
        << "no terminfo description of " << test.term << " (Debian's ncurses-term holds the less common ones)";
    PtyScreen pty(test.term, 25, 80);
    TerminalDescription terminal = TerminalDescription::Current(25, 80);
    if (test.adjust) test.adjust(terminal);
    FrameDiff shown;  // the image on the terminal
    TerminalDisplay display{shown};
    display.ShowBlink(test.blink);
    display.Start(terminal, test.depth, pty.OutputFd());
    if (!test.trustBackground) display.AvoidBackColourErase();
    pty.Take();
    ScreenReplay replay(25, 80);
    replay.backColourErase = test.trustBackground && terminal.backColourErase;
    replay.earlyWrap = terminal.autoMargin && !terminal.lateWrap;
    Expected expected{test.depth, Cp437ToUnicode, test.blink};
    expected.underlineOnly = !terminal.Find("sgr0") && !terminal.Find("sgr");
    auto check = [&](const char* what, int frame) {
        std::string sent = pty.Take();
        ASSERT_TRUE(replay.Feed(sent)) << what << " " << frame << ": " << replay.unknown;
        std::string when = std::string(what) + " " + std::to_string(frame);
        ExpectScreen(replay, image, when.c_str(), expected);
    };
    for (int frame = 0; frame < 300 && !HasFailure(); ++frame) {
        for (int edits = 1 + int(random() % 3); edits > 0; --edits) Scribble();
        if (frame % 97 == 50) display.Invalidate();
        if (frame == 150) {
            display.Resize(20, 70);
            display.Show(image.bytes, 0, 0);
            display.Resize(25, 80);
        }
        int row = int(random() % 26), column = int(random() % 80);
        display.Show(image.bytes, row, column);
        if (!display.Blinking()) expected.blinkOff = false;
        check("frame", frame);
        if (display.Blinking() && frame % 5 == 0) {
            display.Blink();
            expected.blinkOff = !expected.blinkOff;
            check("blink", frame);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, RandomFramesTest,
    testing::Values(RandomCase{"xterm256", "xterm-256color", ColourDepth::Full256, BlinkMode::Terminal, true},
                    RandomCase{"xterm256Emulated", "xterm-256color", ColourDepth::Full256, BlinkMode::Emulate, true},
                    RandomCase{"xterm256BrightNoBce", "xterm-256color", ColourDepth::Full256, BlinkMode::Bright, false},
                    RandomCase{"xterm16Bright", "xterm-16color", ColourDepth::Sixteen, BlinkMode::Bright, true},
                    RandomCase{"tmux", "tmux-256color", ColourDepth::Full256, BlinkMode::Terminal, true},
                    RandomCase{"xterm8", "xterm", ColourDepth::Eight, BlinkMode::Terminal, true},
                    RandomCase{"linux", "linux", ColourDepth::Eight, BlinkMode::Terminal, true},
                    RandomCase{"screen", "screen", ColourDepth::Eight, BlinkMode::Emulate, true},
                    RandomCase{"vt100", "vt100", ColourDepth::None, BlinkMode::Terminal, true},
                    RandomCase{"vt100NoReset", "vt100", ColourDepth::None, BlinkMode::Terminal, true, WithoutReset},
                    RandomCase{"xterm256NoReset", "xterm-256color", ColourDepth::Full256, BlinkMode::Terminal, true,
                               WithoutReset},
                    RandomCase{"xterm8EarlyWrap", "xterm", ColourDepth::Eight, BlinkMode::Terminal, true, EarlyWrap},
                    RandomCase{"xterm256EarlyWrapBlanks", "xterm-256color", ColourDepth::Full256, BlinkMode::Terminal,
                               true, EarlyWrapInsertingBlanks},
                    RandomCase{"ansi", "ansi", ColourDepth::Eight, BlinkMode::Terminal, true}),
    [](const testing::TestParamInfo<RandomCase>& named) { return std::string(named.param.name); });

// The terminal's answers to the start-up questions, as a table: what it
// sends back (typed keys around the answers), what is learned, what input
// is kept for the program. The question: the glyph, a position report, the
// repeat, the mode 2026 request, a position report.
struct StartAnswer {
    const char* answer;
    bool repeats, synchronizes, wide;
    const char* kept;
};

class AskTerminalTest : public testing::TestWithParam<StartAnswer> {};

TEST_P(AskTerminalTest, AnswersDecide) {
    // AskTerminal is handed no terminal type; the description it goes by is the one set up here.
    PtyScreen pty("xterm-256color", 25, 80);
    int toTerminal[2], fromTerminal[2];
    ASSERT_EQ(pipe(toTerminal), 0);
    ASSERT_EQ(pipe(fromTerminal), 0);
    std::string answer = GetParam().answer;
    // The answer is in the pipe before the question is asked. The pipe stays open, so a missing
    // answer shows up as silence and not as end of file, and the time limit has to end the wait.
    ASSERT_EQ(write(fromTerminal[1], answer.data(), answer.size()), ssize_t(answer.size()));
    std::string early;
    auto started = std::chrono::steady_clock::now();
    TerminalAnswers answers = AskTerminal(fromTerminal[0], toTerminal[1], 100, early);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(answers.repeats, GetParam().repeats);
    EXPECT_EQ(answers.synchronizes, GetParam().synchronizes);
    EXPECT_EQ(answers.wideAmbiguous, GetParam().wide);
    EXPECT_EQ(early, GetParam().kept);
    char test[64] = {};
    ssize_t n = read(toTerminal[0], test, sizeof test - 1);
    // The question is 33 bytes, which the one read takes whole. The carriage return puts each
    // glyph in column 1, so that the reported column tells its width.
    EXPECT_EQ(std::string(test, size_t(n > 0 ? n : 0)), "\r▓\x1b[6n\r▓\x1b[1b\x1b[6n\x1b[?2026$p\x1b[6n");
    for (int fd : {toTerminal[0], toTerminal[1], fromTerminal[0], fromTerminal[1]}) close(fd);
}

// After one glyph the cursor is in column 2, or 3 where it is wide; after the glyph and one repeat
// it is in 3, or 5 where wide. The same column twice means no repeat. For mode 2026, states 1 and
// 2 count as supported, 0 and 4 do not, and the state counts only once the last report has
// followed. The row does not matter. Bytes that are no answer are kept in order, even an
// unfinished ESC [.
INSTANTIATE_TEST_SUITE_P(
    Answers, AskTerminalTest,
    testing::Values(StartAnswer{"\x1b[1;2R\x1b[1;3R\x1b[1;3R", true, false, false, ""},
                    StartAnswer{"\x1b[1;2R\x1b[1;2R\x1b[1;2R", false, false, false, ""},  // the glyph, no repeat
                    StartAnswer{"\x1b[1;2R\x1b[1;3R\x1b[?2026;2$y\x1b[1;3R", true, true, false, ""},
                    StartAnswer{"\x1b[1;2R\x1b[1;2R\x1b[?2026;1$y\x1b[1;2R", false, true, false, ""},
                    StartAnswer{"\x1b[1;2R\x1b[1;3R\x1b[?2026;0$y\x1b[1;3R", true, false, false, ""},  // unknown
                    StartAnswer{"\x1b[1;2R\x1b[1;3R\x1b[?2026;4$y\x1b[1;3R", true, false, false, ""},  // always off
                    StartAnswer{"\x1b[1;2R\x1b[1;3R\x1b[1;4R", true, false, false, ""},  // part of the request shown
                    StartAnswer{"\x1b[1;3R\x1b[1;5R\x1b[1;5R", true, false, true, ""},   // ambiguous glyphs wide
                    StartAnswer{"\x1b[1;3R\x1b[1;3R\x1b[1;3R", false, false, true, ""},
                    StartAnswer{"ab\x1b[1;2Rc\x1b[1;3Rd\x1b[1;3R", true, false, false, "abcd"},
                    StartAnswer{"\x1b[A\x1b[12;2R\x1b[12;3R\x1b[12;3R", true, false, false, "\x1b[A"},
                    StartAnswer{"\x1b[1;2R\x1b[1;3R\x1b[?2026;2$y", true, false, false, ""},  // the last report lost
                    StartAnswer{"", false, false, false, ""},                                 // no answer in time
                    StartAnswer{"\x1b[?2026;2$y", false, false, false, ""},
                    StartAnswer{"q\x1b[", false, false, false, "q\x1b["}));

TEST(AskTerminalWithoutRep, AsksModeAndWidthOnly) {
    PtyScreen pty("tmux-256color", 25, 80);
    int toTerminal[2], fromTerminal[2];
    ASSERT_EQ(pipe(toTerminal), 0);
    ASSERT_EQ(pipe(fromTerminal), 0);
    // The second report gives the same column as the first, since this question has no glyph or
    // repeat between the two.
    std::string answer = "\x1b[1;2R\x1b[1;2R\x1b[?2026;2$y\x1b[1;2R";
    ASSERT_EQ(write(fromTerminal[1], answer.data(), answer.size()), ssize_t(answer.size()));
    std::string early;
    TerminalAnswers answers = AskTerminal(fromTerminal[0], toTerminal[1], 100, early);
    EXPECT_FALSE(answers.repeats);
    EXPECT_TRUE(answers.synchronizes);
    char test[64] = {};
    ssize_t n = read(toTerminal[0], test, sizeof test - 1);
    EXPECT_EQ(std::string(test, size_t(n > 0 ? n : 0)), "\r▓\x1b[6n\x1b[6n\x1b[?2026$p\x1b[6n");
    for (int fd : {toTerminal[0], toTerminal[1], fromTerminal[0], fromTerminal[1]}) close(fd);
}

TEST(AskTerminalWithoutPositionReports, AsksNothing) {
    PtyScreen pty("vt52", 25, 80);
    int toTerminal[2];
    ASSERT_EQ(pipe(toTerminal), 0);
    std::string early;
    TerminalAnswers answers = AskTerminal(toTerminal[0], toTerminal[1], 100, early);
    EXPECT_FALSE(answers.repeats || answers.synchronizes || answers.wideAmbiguous);
    // Closing the writing end lets the read return 0 if the pipe is empty; a byte of any question
    // would be read instead.
    close(toTerminal[1]);
    char byte;
    EXPECT_EQ(read(toTerminal[0], &byte, 1), 0);
    close(toTerminal[0]);
}

// The kept image: the frames' glyphs (stand-ins where ambiguous glyphs are
// wide) and attributes (no blink where it is emulated), every row that the
// shell's next line leaves: 24 on a terminal of 25 rows, the cursor then at
// the start of the last row; all 25 on a taller one.
TEST(KeptImage, RowsTheShellLeavesWithTheDisplaysLooks) {
    PtyScreen pty("xterm-256color", 25, 80);
    Image image;
    DrawDesktop(image);
    DrawWindow(image, 0x9E);  // blinking
    // Rows of the terminal; whether its cursor wraps once the last column is written.
    for (auto [rows, earlyWrap] : {std::pair{25, false}, {30, false}, {25, true}}) {
        TerminalDescription terminal = TerminalDescription::Current(rows, 80);
        if (earlyWrap) EarlyWrap(terminal);
        FrameDiff shown;  // the image on the terminal
        TerminalDisplay display{shown};
        display.ShowBlink(BlinkMode::Emulate);
        display.Start(terminal, ColourDepth::Full256, pty.OutputFd());
        display.UseStandIns(true);
        std::string kept = display.KeptImage(image.bytes);
        EXPECT_FALSE(Has(kept, "\x1b[5m") || Has(kept, ";5m") || Has(kept, "[5;")) << "blink sent";
        ScreenReplay replay(rows, 80);
        replay.ambiguousWide = true;
        replay.earlyWrap = earlyWrap;
        ASSERT_TRUE(replay.Feed(kept + "$")) << replay.unknown;
        int keptRows = rows == 25 ? 24 : 25;
        ExpectScreen(replay, image, "kept", {ColourDepth::Full256, NarrowGlyph, BlinkMode::Emulate}, keptRows);
        EXPECT_EQ(replay.At(keptRows, 0).glyph, U'$') << rows << " rows: the prompt's place";
        EXPECT_EQ(replay.At(keptRows, 1).glyph, U' ');
    }
}

// Frames through writes that take part of them, that find no room
// (EAGAIN) and that fail after part of a frame: once a frame is out whole,
// the terminal shows every cell.
enum class Fault { Half, NoRoom, Fails };
Fault CurrentFault;
int WriteCalls = 0;

ssize_t FaultyWrite(int fd, const void* data, size_t length) {
    ++WriteCalls;
    size_t part = length > 1 ? length / 2 : length;
    switch (CurrentFault) {
    case Fault::Half: return ::write(fd, data, part);
    case Fault::NoRoom:
        if (WriteCalls % 2) {
            errno = EAGAIN;
            return -1;
        }
        return ::write(fd, data, part);
    case Fault::Fails:
        if (WriteCalls % 3 == 0) {
            (void)!::write(fd, data, part);
            errno = EIO;
            return -1;
        }
        return ::write(fd, data, length);
    }
    return -1;
}

class FaultyWriteTest : public testing::TestWithParam<Fault> {};

TEST_P(FaultyWriteTest, NextFramesShowEveryCell) {
    PtyScreen pty("xterm-256color", 25, 80);
    FrameDiff shown;  // the image on the terminal
    TerminalDisplay display{shown};
    display.Start(ColourDepth::Full256, pty.OutputFd());
    display.Synchronize(true);
    display.WriteThrough(FaultyWrite);
    CurrentFault = GetParam();
    WriteCalls = 0;
    pty.Take();
    ScreenReplay replay(25, 80);
    Image image;
    DrawDesktop(image);
    std::mt19937 random{7};
    for (int frame = 0; frame < 60 && !HasFailure(); ++frame) {
        int row = int(random() % 25), column = int(random() % 60);
        image.Put(column, row, "\xC9\xCD\xCD\xCD changed \xB2\xB2\xB2\xB2", uint8_t(random() % 256));
        display.Show(image.bytes, 3, 4);
        // A frame that failed counts for nothing: the next one is checked.
        if (GetParam() == Fault::Fails && WriteCalls % 3 == 0) continue;
        ASSERT_TRUE(replay.Feed(pty.Take())) << replay.unknown;
        ExpectScreen(replay, image, ("frame " + std::to_string(frame)).c_str());
    }
    EXPECT_GE(WriteCalls, 60);
}

std::string FaultName(const testing::TestParamInfo<Fault>& fault) {
    constexpr const char* Names[] = {"Half", "NoRoom", "Fails"};
    return Names[int(fault.param)];
}

INSTANTIATE_TEST_SUITE_P(Writes, FaultyWriteTest, testing::Values(Fault::Half, Fault::NoRoom, Fault::Fails), FaultName);

// A description whose numbered strings take text is found before any is used.
TEST(TextParameters, FoundInNumberedStrings) {
    struct Case {
        const char* name;
        const char* value;
        const char* found;
    };
    for (const Case& test : {Case{"cup", "\x1b[%i%p1%d;%p2%dH", nullptr}, Case{"cup", "\x1b[%p1%s;%p2%dH", "cup"},
                             Case{"setaf", "\x1b[3%p1%lm", "setaf"}, Case{"rep", "%p1%c\x1b[%p2%sb", "rep"},
                             Case{"setab", "\x1b[4%p1%dm%%s", nullptr}, Case{"smso", "%s", nullptr}}) {
        TerminalDescription terminal;
        terminal.strings[test.name] = test.value;
        const char* found = TextParameterCapability(terminal);
        EXPECT_STREQ(found, test.found) << test.name << " " << test.value;
    }
}

}  // namespace
