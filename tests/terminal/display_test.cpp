// The display on a pseudo-terminal: what it sends for a first image, for
// changes, for the cursor and for a terminal of the wrong size.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/terminal/display.h"
#include "pty_screen.h"

namespace {

struct Image {
    uint8_t bytes[4000];
    Image() {
        for (int i = 0; i < 2000; ++i) {
            bytes[2 * i] = ' ';
            bytes[2 * i + 1] = 0x07;
        }
    }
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
    TerminalDisplay display;
    Image image;
};

TEST_F(DisplayTest, FirstImageThenOnlyChanges) {
    Start("xterm-256color", 25, 80, ColourDepth::Full256);
    image.Put(0, 0, " Title \x01\x18\xC9\xCD", 0x1E);
    image.Put(10, 24, "bottom", 0x70);
    std::string first = Show();
    EXPECT_TRUE(Has(first, "\x1b[38;5;227m\x1b[48;5;19m Title ")) << first;
    EXPECT_TRUE(Has(first, "☺↑╔═"));
    EXPECT_TRUE(Has(first, "bottom"));
    EXPECT_EQ(Show(), "");  // nothing changed: nothing sent

    image.bytes[2 * 5 + 1] = 0x4F;  // one attribute
    std::string change = Show();
    EXPECT_TRUE(Has(change, "\x1b[38;5;231m\x1b[48;5;124me")) << change;
    EXPECT_LT(change.size(), 64u) << change;
    EXPECT_FALSE(Has(change, "Tit"));
}

TEST_F(DisplayTest, CursorHiddenOffTheScreen) {
    Start("xterm-256color", 25, 80, ColourDepth::Full256);
    Show(3, 4);
    EXPECT_TRUE(Has(Show(25, 0), "\x1b[?25l"));
    std::string back = Show(5, 7);
    EXPECT_TRUE(Has(back, "\x1b[?25h"));
    EXPECT_TRUE(Has(back, "\x1b[6;8H")) << back;
}

TEST_F(DisplayTest, SmallTerminalGetsANoticeUntilResized) {
    Start("xterm-256color", 20, 70, ColourDepth::Full256);
    image.Put(0, 0, "Title", 0x1E);
    std::string notice = Show();
    EXPECT_TRUE(Has(notice, "The terminal is 70 x 20; make it at least 80 x 25.")) << notice;
    EXPECT_FALSE(Has(notice, "Title"));
    pty->Resize(30, 100);
    display.Invalidate();
    std::string shown = Show();
    EXPECT_TRUE(Has(shown, "Title"));
    EXPECT_FALSE(Has(shown, "make it"));
}

TEST_F(DisplayTest, InvalidateRepaintsEverything) {
    Start("xterm-256color", 25, 80, ColourDepth::Full256);
    image.Put(0, 12, "middle", 0x1E);
    Show();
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
    EXPECT_TRUE(Has(sent, "1m\x1b[33m\x1b[44mY")) << sent;
    EXPECT_TRUE(Has(sent, "\x1b[33m\x1b[40mb")) << sent;
}

TEST_F(DisplayTest, MonochromeUsesVideoAttributes) {
    Start("vt100", 25, 80, ColourDepth::None);
    image.Put(0, 0, "reverse", 0x70);
    image.Put(0, 1, "under", 0x01);
    image.Put(0, 2, "hidden", 0x00);
    std::string sent = Show();
    EXPECT_TRUE(Has(sent, "7mreverse")) << sent;
    EXPECT_TRUE(Has(sent, "4munder")) << sent;
    EXPECT_FALSE(Has(sent, "hidden"));
    EXPECT_FALSE(Has(sent, "38;5"));
}

TEST(ImageAsText, KeepsColoursAndGlyphs) {
    PtyScreen pty("xterm-256color", 25, 80);
    Image image;
    image.Put(0, 0, "\x01 kept", 0x1E);
    std::string text = ImageAsText(image.bytes, ColourDepth::Full256);
    EXPECT_TRUE(text.starts_with("\x1b(B\x1b[m"));  // sgr0 first
    EXPECT_TRUE(Has(text, "\x1b[38;5;227m\x1b[48;5;19m☺ kept"));
    size_t lines = 0;
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, 25u);
}

}  // namespace
