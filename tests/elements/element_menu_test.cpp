// The element menu window that the element screens open.
#include "element_test.h"
#include "samples/element_menu_internal.h"
#include "support/window_checks.h"

namespace {

constexpr uint8_t Menu = 0x70;
constexpr uint8_t Title = 0x0E;
constexpr uint8_t Shade = 0xB2;
constexpr uint8_t Edge = 0xB3;

using ElementMenu = ElementTest;

TEST_F(ElementMenu, DrawsFrameDividerShadowAndTitle) {
    SetAttribute(0x1E);
    OpenElementMenu("Title", 4);
    // The window, its shadow and the top of the side backdrop; the
    // pattern shows around them.
    EXPECT_EQ(Rows(3, 5, 30, 10),
              "klmnopqrstuvwxyzabcdefghijklmn\n"
              "m┌────────────────────────┐▓▓p\n"
              "o│ Title                  │▓▓r\n"
              "q├────────────────────────┤▓▓t\n"
              "s│                        │▓▓v\n"
              "u│                        │▓▓x\n"
              "w│                        │▓▓z\n"
              "y│                        │▓▓b\n"
              "a└────────────────────────┘▓▓d\n"
              "c▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓f");
    // The frame and the shadow; the side backdrop lies around them.
    ExpectWindow(machine.video, {4, 6, 7, 25}, Menu);
    ExpectCells({
        // divider joined to the frame
        {4, 8, -1, Menu},
        {5, 8, -1, Menu},
        {28, 8, -1, Menu},
        {29, 8, -1, Menu},
        // title row in yellow on black, inside the frame only
        {5, 7, -1, Title},
        {6, 7, -1, Title},
        {10, 7, -1, Title},
        {11, 7, -1, Title},
        {28, 7, -1, Title},
        // menu lines blank in the window colour
        {5, 9, -1, Menu},
        {28, 12, -1, Menu},
        // the side backdrop beside and below the shadow
        {30, 6, -1, 0x07},
        {5, 14, -1, 0x07},
        {4, 23, Shade, 0x07},
        {31, 23, Shade, 0x07},
        // outside the side backdrop nothing changes
        {32, 10, -1, 0x5A},
        {4, 5, -1, 0x5A},
        {4, 24, PatternAt(4, 24), 0x5A},
        {3, 10, -1, 0x5A},
    });
    EXPECT_EQ(CurrentAttribute, Menu);
}

// The first menu ends on row 19, the second on row 9 + 2 = 11 with its shadow on row 12. Row 19
// must show the backdrop again, or the larger window would stick out below the smaller one.
TEST_F(ElementMenu, ReplacesAnEarlierLargerMenu) {
    OpenElementMenu("First", 10);
    OpenElementMenu("Second", 2);
    EXPECT_EQ(Rows(4, 11, 3, 2),
              "└──\n"
              "▓▓▓");
    ExpectCells({{4, 11, -1, Menu}, {4, 12, -1, 0x07}, {4, 19, Shade, 0x07}, {30, 19, Shade, 0x07}, {6, 12, -1, Menu}});
    EXPECT_EQ(TextAt(6, 7, 7), "Second ");
}

struct TitleCase {
    const char* name;
    std::string title;
    // The frame leaves 24 cells, 5 to 28; the first stays blank, so 23 remain for text, padded
    // with spaces.
    std::string shown;  // columns 6..28
};

// GoogleTest finds this through the namespace of TitleCase and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base.
class ElementMenuTitle : public ElementTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(ElementMenuTitle, StaysOnTheTitleLine) {
    const TitleCase& c = GetParam();
    OpenElementMenu(c.title.c_str(), 3);
    EXPECT_EQ(TextAt(6, 7, 23), c.shown);
    // A title that ran on would overwrite the edge at column 29, then the shadow, then the pattern
    // at column 32.
    ExpectCells({{5, 7, ' ', Title},
                 {28, 7, -1, Title},
                 {29, 7, Edge, Menu},
                 {30, 7, Shade, Menu},
                 {31, 7, Shade, Menu},
                 {32, 7, PatternAt(32, 7), 0x5A},
                 {4, 7, Edge, Menu}});
}

// The names become part of the test names, so they may hold no spaces. The literal after \x1B is
// split because D and E are hex digits and would otherwise join the escape.
INSTANTIATE_TEST_SUITE_P(Titles, ElementMenuTitle,
                         ::testing::Values(TitleCase{"Fits", std::string(23, 'A'), std::string(23, 'A')},
                                           TitleCase{"Longest", std::string(29, 'B'), std::string(23, 'B')},
                                           TitleCase{"LongerThanTheScreen", std::string(200, 'C'),
                                                     std::string(23, 'C')},
                                           TitleCase{"MarkersTakeNoCell",
                                                     "\x1B"
                                                     "DE\x1C" +
                                                         std::string(30, 'F'),
                                                     "DE" + std::string(21, 'F')},
                                           TitleCase{"Empty", "", std::string(23, ' ')}),
                         [](const ::testing::TestParamInfo<TitleCase>& test) { return std::string(test.param.name); });

}  // namespace
