// What of the video memory goes to the console: glyphs, attributes and the
// rectangle that changed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/console/console_frame.h"

namespace {

struct Video {
    uint8_t bytes[4000];
    Video() {
        for (int i = 0; i < 4000; i += 2) {
            bytes[i] = ' ';
            bytes[i + 1] = 0x07;
        }
    }
    void Put(int row, int column, uint8_t character, uint8_t attribute) {
        bytes[(row * 80 + column) * 2] = character;
        bytes[(row * 80 + column) * 2 + 1] = attribute;
    }
};

TEST(ConsoleFrame, AttributesAreTheConsolesAsTheyStand) {
    // Blue on black, bright white on red, blink (bright background) on brown.
    for (uint8_t attribute : {0x01, 0x4F, 0xE6, 0x00, 0xFF}) EXPECT_EQ(ConsoleAttribute(attribute), attribute);
    Video video;
    video.Put(3, 4, 0xC9, 0x1E);
    video.Put(3, 5, 0x18, 0x9F);
    video.Put(3, 6, 0x00, 0x07);
    ConsoleCell cells[3];
    ConsoleCells(video.bytes, CellRect{3, 4, 3, 6}, cells);
    EXPECT_EQ(cells[0].glyph, u'╔');
    EXPECT_EQ(cells[0].attributes, 0x1E);
    EXPECT_EQ(cells[1].glyph, u'↑');
    EXPECT_EQ(cells[1].attributes, 0x9F);
    EXPECT_EQ(cells[2].glyph, u' ');
}

// The rectangle that changed, then written: shown.
bool Next(FrameDiff& diff, const Video& video, CellRect* rect) {
    if (!diff.Changed(video.bytes, rect)) return false;
    diff.Shown(video.bytes);
    return true;
}

TEST(ConsoleFrame, OneRectangleOfWhatChanged) {
    FrameDiff diff;
    Video video;
    CellRect rect;
    ASSERT_TRUE(Next(diff, video, &rect));  // the first frame is whole
    EXPECT_EQ(rect, (CellRect{0, 0, 24, 79}));
    EXPECT_FALSE(Next(diff, video, &rect));  // nothing changed: no write at all

    // A bar moved down one line of a list: two rows of one window.
    for (int column = 3; column < 27; ++column) {
        video.Put(7, column, 'x', 0x70);
        video.Put(8, column, 'y', 0x1F);
    }
    ASSERT_TRUE(Next(diff, video, &rect));
    EXPECT_EQ(rect, (CellRect{7, 3, 8, 26}));
    EXPECT_EQ(rect.Width() * rect.Height(), 48);

    // Only the attribute of one cell, in a corner.
    video.Put(24, 79, 'y', 0x9F);
    ASSERT_TRUE(Next(diff, video, &rect));
    EXPECT_EQ(rect, (CellRect{24, 79, 24, 79}));

    // Two distant cells: the rectangle spans both.
    video.Put(0, 70, 'a', 0x07);
    video.Put(20, 2, 'b', 0x07);
    ASSERT_TRUE(Next(diff, video, &rect));
    EXPECT_EQ(rect, (CellRect{0, 2, 20, 70}));

    diff.Invalidate();
    ASSERT_TRUE(Next(diff, video, &rect));
    EXPECT_EQ(rect, (CellRect{0, 0, 24, 79}));
}

// A rectangle whose write failed is not shown: it stays in the next one,
// the first frame too.
TEST(ConsoleFrame, WhatWasNotWrittenComesAgain) {
    FrameDiff diff;
    Video video;
    CellRect rect;
    ASSERT_TRUE(diff.Changed(video.bytes, &rect));  // the first frame's write fails
    ASSERT_TRUE(diff.Changed(video.bytes, &rect));
    EXPECT_EQ(rect, (CellRect{0, 0, 24, 79}));
    diff.Shown(video.bytes);
    video.Put(7, 3, 'x', 0x70);
    ASSERT_TRUE(diff.Changed(video.bytes, &rect));  // fails
    video.Put(20, 50, 'y', 0x1F);
    ASSERT_TRUE(Next(diff, video, &rect));
    EXPECT_EQ(rect, (CellRect{7, 3, 20, 50}));
    EXPECT_FALSE(diff.Changed(video.bytes, &rect));
}

}  // namespace
