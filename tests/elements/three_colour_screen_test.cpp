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
    // The menu beside the window with its double frame and divider.
    EXPECT_EQ(Rows(4, 6, 74, 9),
              "┌────────────────────────┐▓▓pqr╔════════════════════════════════════════╗i\n"
              "│ Name 03                │▓▓rst║                Name 03                 ║k\n"
              "├────────────────────────┤▓▓tuv╠════════════════════════════════════════╣m\n"
              "│ #11                    │▓▓vwx║                                        ║o\n"
              "│ #10                    │▓▓xyz║                  #14                   ║q\n"
              "│ #12                    │▓▓zab║                                        ║s\n"
              "│                        │▓▓bcd║                  #13                   ║u\n"
              "│ #8                     │▓▓def║                                        ║w\n"
              "└────────────────────────┘▓▓fgh╚════════════════════════════════════════╝y");
    ExpectCells({
        // the menu: title, labels, bar on row 9
        {6, 7, -1, Bar},
        {6, 9, -1, Bar},
        {28, 9, -1, Bar},
        {6, 10, -1, Menu},
        {6, 13, -1, Menu},
        // the window in the normal colour, its double frame and divider
        {35, 6, -1, Normal},
        {76, 6, -1, Normal},
        {35, 14, -1, Normal},
        {76, 14, -1, Normal},
        {35, 8, -1, Normal},
        {50, 8, -1, Normal},
        {76, 8, -1, Normal},
        // name in the highlight row, text 14 normal, text 13 in the accent row
        {52, 7, -1, Highlight},
        {36, 7, -1, Highlight},
        {75, 7, -1, Highlight},
        {54, 10, -1, Normal},
        {54, 12, -1, Accent},
        {36, 12, -1, Accent},
        {40, 11, -1, Normal},
        // nothing beyond
        {77, 10, -1, PatternColour},
        {34, 10, -1, PatternColour},
    });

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
    EXPECT_NE(Rows(4, 22, 26).find("┤#12├"), std::string::npos);  // the colour table's subtitle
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
    EXPECT_EQ(Rows(35, 10, 42), "║" + std::string(40, 'x') + "║");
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
    EXPECT_EQ(Rows(35, 6, 1, 3), "╔\n║\n╠");
    ExpectCells({{35, 6, -1, chosen}, {35, 8, -1, chosen}, {60, 7, -1, Highlight}, {60, 12, -1, Accent}});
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
    EXPECT_EQ(Rows(35, 6, 1), "╔");
    ExpectCells({{35, 6, -1, Normal}, {60, 7, -1, Highlight}, {60, 12, -1, Accent}});
    ASSERT_EQ(Open(3, Esc), 0);
    EXPECT_EQ(Group(3, 0), Normal);
    EXPECT_EQ(Group(3, 1), Accent);
    EXPECT_EQ(Group(3, 2), Highlight);
}

}  // namespace
