// The three-colour element screen.
#include "elements/three_colour_screen.h"
#include "support/element_screen_fixture.h"

namespace {

class ThreeColourScreen : public ElementScreenTest {
protected:
    int Open(int element, const std::string& keys = "") {
        return Run([element] { return RunThreeColourScreen(element); }, element, keys);
    }
};

constexpr uint8_t Normal = Stored(0), Accent = Stored(1), Highlight = Stored(2);

TEST_F(ThreeColourScreen, OpeningBarAndLeaving) {
    ASSERT_EQ(Open(3), StillWaiting);
    ExpectCells({
        // the menu: title, labels, bar on row 9
        {6, 7, 'N', Bar},
        {6, 9, '#', Bar},
        {28, 9, -1, Bar},
        {6, 10, '#', Menu},
        {6, 13, '#', Menu},
        // the window in the normal colour, its double frame and divider
        {35, 6, 0xC9, Normal},
        {76, 6, 0xBB, Normal},
        {35, 14, 0xC8, Normal},
        {76, 14, 0xBC, Normal},
        {35, 8, 0xCC, Normal},
        {50, 8, 0xCD, Normal},
        {76, 8, 0xB9, Normal},
        // name in the highlight row, text 14 normal, text 13 in the accent row
        {52, 7, 'N', Highlight},
        {36, 7, ' ', Highlight},
        {75, 7, ' ', Highlight},
        {54, 10, '#', Normal},
        {54, 12, '#', Accent},
        {36, 12, ' ', Accent},
        {40, 11, ' ', Normal},
        // nothing beyond
        {77, 10, -1, PatternColour},
        {34, 10, -1, PatternColour},
    });
    EXPECT_EQ(TextAt(52, 7, 7), "Name 03");
    EXPECT_EQ(TextAt(54, 10, 3), "#14");
    EXPECT_EQ(TextAt(54, 12, 3), "#13");
    EXPECT_EQ(TextAt(6, 11, 3), "#12");

    Reset();
    ASSERT_EQ(Open(3, Down), StillWaiting);
    ExpectCells({{5, 9, -1, Menu}, {5, 10, -1, Bar}});
}

TEST_F(ThreeColourScreen, ElementThirteenMarksItsBlock) {
    ASSERT_EQ(Open(13), StillWaiting);
    EXPECT_EQ(TextAt(6, 11, 3), "#34");
    EXPECT_EQ(TextAt(54, 12, 3), "#15");
    Reset();
    ASSERT_EQ(Open(13, Down + Down + Enter), StillWaiting);
    EXPECT_NE(TextAt(4, 22, 26).find("\xB4#12\xC3"), std::string::npos);  // the colour table's subtitle
    for (int element : {4, 25}) {
        Reset();
        ASSERT_EQ(Open(element), StillWaiting);
        EXPECT_EQ(TextAt(6, 11, 3), "#12");
        EXPECT_EQ(TextAt(54, 12, 3), "#13");
    }
}

TEST_F(ThreeColourScreen, NamesAreCentredAndLongTextsCut) {
    const struct {
        std::string name;
        int column;
    } cases[] = {{std::string(10, 'n'), 51}, {std::string(29, 'n'), 41}, {std::string(1, 'n'), 55}};
    for (const auto& c : cases) {
        Reset();
        std::snprintf(ElementNames[3], ElementNameSize, "%s", c.name.c_str());
        ASSERT_EQ(Open(3), StillWaiting);
        EXPECT_EQ(CharAt(c.column - 1, 7), ' ') << c.column;
        EXPECT_EQ(TextAt(c.column, 7, int(c.name.size())), c.name);
    }
    // A text longer than the window stays inside its frame.
    UseTexts({{14, std::string(50, 'x')}});
    Reset();
    ASSERT_EQ(Open(3), StillWaiting);
    EXPECT_EQ(TextAt(36, 10, 40), std::string(40, 'x'));
    EXPECT_EQ(CharAt(76, 10), 0xBA);
    EXPECT_EQ(AttrAt(77, 10), PatternColour);
}

TEST_F(ThreeColourScreen, ChoiceRedrawsTheWindow) {
    // Normal + 8 (one row down in the colour table): frame, divider and
    // window in it, the highlight and accent rows keep theirs.
    const uint8_t chosen = Normal + 8;
    std::vector<uint8_t> fresh = FreshSample([] { return RunThreeColourScreen(3); }, 3, 0, chosen);
    Reset();
    ASSERT_EQ(Open(3, Enter + Down + Enter), StillWaiting);
    EXPECT_EQ(SampleArea(), fresh);
    ExpectCells({{35, 6, 0xC9, chosen}, {35, 8, 0xCC, chosen}, {60, 7, -1, Highlight}, {60, 12, -1, Accent}});
    Reset();
    ASSERT_EQ(Open(3, Enter + Down + Enter + Esc), 0);
    EXPECT_EQ(Group(3, 0), chosen);
    EXPECT_EQ(NormalColour, chosen);  // the user-interface colours keep the element's
}

TEST_F(ThreeColourScreen, MonochromeShowsAndKeepsTheElementsColours) {
    machine.videoMode = 7;
    Reset();
    ASSERT_EQ(ColourDisplay, 0);
    ASSERT_EQ(Open(3), StillWaiting);
    ExpectCells({{35, 6, 0xC9, Normal}, {60, 7, -1, Highlight}, {60, 12, -1, Accent}});
    ASSERT_EQ(Open(3, Esc), 0);
    EXPECT_EQ(Group(3, 0), Normal);
    EXPECT_EQ(Group(3, 1), Accent);
    EXPECT_EQ(Group(3, 2), Highlight);
}

}  // namespace
