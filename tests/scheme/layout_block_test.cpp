/*
 * Checks the 512-byte layout block inside the global Scheme: its build, the refresh of colours and
 * column widths, and the word helpers. The fixture builds the block from known globals, a test
 * then changes colours, width or block bytes and calls RefreshLayoutColours or BuildDefaultLayout.
 * The result is compared byte by byte with BuiltInBlock or an expected image, so a stray write
 * anywhere in the block fails too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "built_in_layout.h"
#include "platform/little_endian.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"

namespace {

// Where the refresh puts each statement colour (besides the C1 fill of
// bytes 25..44, which the C9, C0, ... entries then overwrite).
const std::vector<int> ColourPlaces[10] = {
    {27, 35},
    {37,  38,  39,  40,  41,  42,  43,  44,  52,  82,  88,  94,  116, 122, 128, 188, 194,
     200, 206, 254, 260, 266, 326, 332, 338, 344, 392, 398, 404, 458, 464, 470, 476},
    {29},
    {64},
    {30},
    {34},
    {58, 70},
    {110, 176, 182, 242, 248, 308, 314, 320, 374, 380, 386, 440, 446, 452},
    {36},
    {25, 26, 28, 76, 134, 212, 272, 350, 410, 482},
};

const uint8_t BuiltInColours[10] = {0x70, 0x07, 0x0F, 0x07, 0x0F, 0x70, 0x07, 0x07, 0x70, 0x07};

class LayoutBlockTest : public ::testing::Test {
protected:
    // The colours and the width are globals, so they are set before the build reads them; the
    // destructor puts them back for the tests that follow.
    LayoutBlockTest() {
        std::memcpy(StatementColours, BuiltInColours, 10);
        LayoutColumnWidth = 8;
        BuildDefaultLayout();
    }
    ~LayoutBlockTest() override {
        std::memcpy(StatementColours, BuiltInColours, 10);
        LayoutColumnWidth = 8;
    }
    // Points into the global Scheme, so a byte written here is what the next refresh finds.
    uint8_t* block = Scheme.LayoutBlock;
};

TEST_F(LayoutBlockTest, BuiltInBlockIsByteExact) {
    for (int i = 0; i < 512; ++i) EXPECT_EQ(block[i], BuiltInBlock[i]) << "offset " << i;
}

TEST_F(LayoutBlockTest, RefreshWritesEachColourToItsPlacesOnly) {
    // Distinct colours C0..C9 = 0xA0..0xA9 over a block of 0xEE bytes with the
    // kind-6 geometry left as built.
    std::memset(block, 0xEE, 512);
    for (int i = 0; i < 10; ++i) StatementColours[i] = uint8_t(0xA0 + i);
    RefreshLayoutColours();
    std::vector<int> expected(512, 0xEE);
    for (int c = 0; c < 10; ++c)
        for (int at : ColourPlaces[c]) expected[at] = 0xA0 + c;
    // These five bytes do not follow StatementColours. Bytes 31 to 33 lie inside the C1 fill and
    // must come out with their own values.
    expected[23] = 10;
    expected[24] = 0;
    expected[31] = 0x20;
    expected[32] = 0x40;
    expected[33] = 0x1E;
    for (int at : {197, 335, 467}) expected[at] = 8;
    // Column sums from the 0xEEEE columns left in place, widths 0xEE.
    for (int wide : {195, 333, 465}) {
        // Each column is the one before plus its width plus 1, in 16 bits: 0xEEEE + 8 + 1 =
        // 0xEEF7, then 0xEEF7 + 0xEE + 1 = 0xEFE6.
        uint16_t next = uint16_t(0xEEEE + 8 + 1);
        uint16_t last = uint16_t(next + 0xEE + 1);
        expected[wide + 6] = next & 0xFF;
        expected[wide + 7] = next >> 8;
        expected[wide + 12] = last & 0xFF;
        expected[wide + 13] = last >> 8;
    }
    for (int i = 0; i < 512; ++i) EXPECT_EQ(block[i], expected[i]) << "offset " << i;
}

TEST_F(LayoutBlockTest, WidthTwentyMovesOnlyTheColumnsAfterTheWideOne) {
    LayoutColumnWidth = 20;
    RefreshLayoutColours();
    struct Case {
        int wideAt, column, next, last;
    };
    // With width 20 the first case gives 50 + 20 + 1 = 71, and the next column's width of 30 gives
    // 71 + 30 + 1 = 102.
    for (Case c : {Case{195, 50, 71, 102}, Case{333, 56, 77, 108}, Case{465, 56, 77, 108}}) {
        EXPECT_EQ(GetWord(block + c.wideAt), c.column);
        EXPECT_EQ(block[c.wideAt + 2], 20);
        EXPECT_EQ(GetWord(block + c.wideAt + 6), c.next);
        EXPECT_EQ(GetWord(block + c.wideAt + 12), c.last);
    }
    // Everything else, tables 1, 3 and 5 included, is as built.
    for (int i = 0; i < 512; ++i) {
        bool moved = false;
        for (int wide : {195, 333, 465})
            for (int at : {wide + 2, wide + 6, wide + 7, wide + 12, wide + 13}) moved |= i == at;
        if (!moved) {
            EXPECT_EQ(block[i], BuiltInBlock[i]) << "offset " << i;
        }
    }
}

TEST_F(LayoutBlockTest, LoadedWideColumnStaysWhereItIs) {
    PutWord(block + 195, 30);  // kind-6 record of table 2
    block[203] = 12;           // width of the record after it
    LayoutColumnWidth = 8;
    RefreshLayoutColours();
    // The sums start from the column found in the block, not from the built-in 50: 30 + 8 + 1 =
    // 39, then 39 + 12 + 1 = 52.
    EXPECT_EQ(GetWord(block + 195), 30);
    EXPECT_EQ(GetWord(block + 201), 39);
    EXPECT_EQ(GetWord(block + 207), 52);
    EXPECT_EQ(block[203], 12);
}

TEST_F(LayoutBlockTest, ColumnSumsWrapAtSixteenBits) {
    PutWord(block + 195, 0xFFF0);
    LayoutColumnWidth = 250;
    RefreshLayoutColours();
    // 0xFFF0 + 251 wraps to 0x00EB, and 31 more gives 0x010A.
    EXPECT_EQ(GetWord(block + 201), uint16_t(0xFFF0 + 251));
    EXPECT_EQ(GetWord(block + 207), uint16_t(0xFFF0 + 251 + 31));
}

TEST_F(LayoutBlockTest, BuildTakesTheCurrentColoursAndTheBuiltInWidth) {
    for (int i = 0; i < 10; ++i) StatementColours[i] = uint8_t(0xA0 + i);
    LayoutColumnWidth = 20;
    BuildDefaultLayout();
    // The build ignores LayoutColumnWidth, so only colour bytes may differ from BuiltInBlock; the
    // width of 20 needs a refresh to appear.
    std::vector<uint8_t> expected(BuiltInBlock, BuiltInBlock + 512);
    for (int c = 0; c < 10; ++c)
        for (int at : ColourPlaces[c]) expected[at] = uint8_t(0xA0 + c);
    for (int i = 0; i < 512; ++i) EXPECT_EQ(block[i], expected[i]) << "offset " << i;
}

TEST(LayoutWords, LittleEndian) {
    uint8_t bytes[2];
    PutWord(bytes, 0xB000);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0xB0);
    EXPECT_EQ(GetWord(bytes), 0xB000);
}

}  // namespace
