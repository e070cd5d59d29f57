// PC attributes on terminals of each colour depth.
#include <gtest/gtest.h>

#include "platform/terminal/colour_map.h"

namespace {

TEST(ColourMap, PaletteEntriesNearestToThePcColours) {
    // Indexed by PC colour. Blue, 0000AA, gives 19: 16 plus blue level 3 of the colour cube, which
    // is 175 and closest to 170.
    const int expected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int colour = 0; colour < 16; ++colour)
        EXPECT_EQ(TerminalColour(colour, ColourDepth::Full256), expected[colour]) << "PC colour " << colour;
    // The ramp starts at 232 with level 8 and rises by 10, so 244 is 8 + 12 * 10 = 128, exactly
    // 0x80.
    EXPECT_EQ(NearestPaletteColour(0x808080), 244);  // a grey-ramp entry
}

TEST(ColourMap, ByNameInPcOrder) {
    // PC blue, red, brown, light blue, yellow; bright ones at 16 colours.
    const int pc[] = {1, 4, 6, 9, 14};
    // PC numbers hold blue in bit 0 and red in bit 2, terminal numbers the reverse. Yellow, 14 = 8
    // + 6, becomes 8 + 3 = 11, or 3 with eight colours.
    const int sixteen[] = {4, 1, 3, 12, 11};
    const int eight[] = {4, 1, 3, 4, 3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(TerminalColour(pc[i], ColourDepth::Sixteen), sixteen[i]);
        EXPECT_EQ(TerminalColour(pc[i], ColourDepth::Eight), eight[i]);
    }
    // Foreground 14 loses its brightness in colour 3, so bold carries it; with sixteen colours, 11
    // is already bright.
    EXPECT_TRUE(StyleOfAttribute(0x1E, ColourDepth::Eight).bold);
    EXPECT_FALSE(StyleOfAttribute(0x1E, ColourDepth::Sixteen).bold);
    EXPECT_TRUE(StyleOfAttribute(0x9E, ColourDepth::Full256).blink);
}

TEST(ColourMap, MonochromeAttributes) {
    struct Case {
        uint8_t attribute;
        bool bold, reverse, underline, invisible, blink;
    };
    // Without colour, 0x1E keeps only its bright bit, as bold; 0x09 is underlined 0x01 plus that
    // bit.
    const Case cases[] = {
        {0x07, false, false, false, false, false}, {0x0F, true, false, false, false, false},
        {0x70, false, true, false, false, false},  {0x78, true, true, false, false, false},
        {0x01, false, false, true, false, false},  {0x09, true, false, true, false, false},
        {0x00, false, false, false, true, false},  {0x87, false, false, false, false, true},
        {0x1E, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        CellStyle s = StyleOfAttribute(c.attribute, ColourDepth::None);
        EXPECT_EQ(s.bold, c.bold) << int(c.attribute);
        EXPECT_EQ(s.reverse, c.reverse) << int(c.attribute);
        EXPECT_EQ(s.underline, c.underline) << int(c.attribute);
        EXPECT_EQ(s.invisible, c.invisible) << int(c.attribute);
        EXPECT_EQ(s.blink, c.blink) << int(c.attribute);
    }
}

}  // namespace
