// The online screens and the desktop frame screen.
#include "elements/element_list.h"
#include "samples/desktop_frame_screen.h"
#include "samples/online_screen.h"
#include "support/element_screen_fixture.h"

namespace {

// Tests two screens through scripted keys: the online screen, element 5, with its detail screen,
// and the desktop frame screen, element 0. The online tests follow a colour from the detail
// screen's table through the online screen's copy into the scheme, which changes when the online
// screen is left. The desktop frame screen has no sample window; it recolours the real frame
// around the desktop as the bar moves. On leaving it returns the frame colour, which the element
// list uses to bring its own saved picture up to date.
class OnlineScreen : public ElementScreenTest {
protected:
    int Open(const std::string& keys) { return Run(RunOnlineScreen, 5, keys); }
    static std::string Detail() { return Repeat(Down, 3) + Enter; }  // row 12
};

TEST_F(OnlineScreen, CaptionsAreCentredInTheirWindows) {
    UseTexts({{38, "ABCDEFGHIJ"}, {45, "abcdefghij"}, {46, std::string(60, 'w')}});
    Reset();
    ASSERT_EQ(Open(Enter), StillWaiting);  // row 9's caption window, the colour table open beside it
    // The window has 39 inner cells, so a caption of 10 leaves 29 to share out. Here 15 go to the
    // left and the caption starts in column 51; the detail window below puts 14 on the left and
    // starts the same length in column 50.
    EXPECT_EQ(TextAt(50, 7, 12), " ABCDEFGHIJ ");
    EXPECT_EQ(Rows(35, 6, 41, 3),
              "┌───────────────────────────────────────┐\n"
              "│               ABCDEFGHIJ              │\n"
              "└───────────────────────────────────────┘");
    // The caption's colour covers columns 37 to 73. One cell at either end, columns 36 and 74,
    // stays in the menu colour like the frame.
    ExpectCells({{35, 6, -1, Menu},
                 {75, 8, -1, Menu},
                 {37, 7, -1, Stored(0)},
                 {73, 7, -1, Stored(0)},
                 {36, 7, -1, Menu},
                 {74, 7, -1, Menu}});
    Reset();
    ASSERT_EQ(Open(Detail()), StillWaiting);
    EXPECT_EQ(TextAt(49, 7, 12), " abcdefghij ");
    EXPECT_EQ(TextAt(36, 9, 39), std::string(39, 'w'));  // cut at the frame
    EXPECT_EQ(Rows(35, 6, 41, 9),
              "┌───────────────────────────────────────┐\n"
              "│              abcdefghij               │\n"
              "├───────────────────────────────────────┤\n"
              "│wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww│\n"
              "├───────────────────────────────────────┤\n"
              "│                 #47                   │\n"
              "├───────────────────────────────────────┤\n"
              "│                 #48                   │\n"
              "└───────────────────────────────────────┘");
    // The four captions stand on rows 7, 9, 11 and 13 and take groups 6, 7, 8 and 9 in that order.
    ExpectCells({{75, 9, -1, Menu},
                 {35, 8, -1, Menu},
                 {75, 12, -1, Menu},
                 {35, 14, -1, Menu},
                 {37, 7, -1, Stored(6)},
                 {37, 9, -1, Stored(7)},
                 {37, 11, -1, Stored(8)},
                 {73, 13, -1, Stored(9)}});
}

TEST_F(OnlineScreen, ChoosingGivesTheBackdropBack) {
    ASSERT_EQ(Open(Enter + Right + Enter), StillWaiting);
    // The area checked is two columns wider and one row taller than the 41 by 3 caption window. It
    // comes back as plain desktop in 0x07, not as the test pattern that was there before, which
    // still shows in columns 34 and 78.
    EXPECT_EQ(Rows(35, 6, 43, 4),
              "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓\n"
              "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓\n"
              "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓\n"
              "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
    for (int row = 6; row <= 9; ++row)
        for (int column = 35; column <= 77; ++column) EXPECT_EQ(AttrAt(column, row), 0x07) << column << "," << row;
    EXPECT_EQ(AttrAt(34, 7), PatternColour);
    EXPECT_EQ(AttrAt(78, 7), PatternColour);
}

TEST_F(OnlineScreen, DetailChoicesReachTheSchemeWhenTheOnlineScreenIsLeft) {
    // Row 9 of the detail screen: its colour table shows text 40.
    ASSERT_EQ(Open(Detail() + Enter), StillWaiting);
    EXPECT_NE(TextAt(4, 22, 26).find("#40"), std::string::npos);
    const std::string choose = Detail() + Enter + Down + Enter;
    Reset();
    ASSERT_EQ(Open(choose), StillWaiting);
    // One row of 37 cells from column 37, the coloured strip of the first caption.
    ExpectBox(37, 7, 1, 37, Stored(6) + 8);
    Reset();
    ASSERT_EQ(Open(choose + Esc), StillWaiting);
    // One Esc returns to the online screen, whose copy now holds the new colour while the scheme
    // keeps the old one. The second Esc, in the run below, writes it.
    EXPECT_EQ(Group(5, 6), Stored(6));
    EXPECT_EQ(BarRow(), 12);
    EXPECT_EQ(TextAt(6, 7, 4), "Name");  // the online screen's menu again
    Reset();
    ASSERT_EQ(Open(choose + Esc + Esc), 0);
    EXPECT_EQ(Group(5, 6), Stored(6) + 8);
    // Blank lines of the detail screen do nothing but repaint the captions.
    Reset();
    ASSERT_EQ(Open(Detail() + Down), StillWaiting);
    std::vector<uint8_t> resting = Video();
    Reset();
    ASSERT_EQ(Open(Detail() + Down + Enter), StillWaiting);
    EXPECT_EQ(Video(), resting);
}

class DesktopFrameScreen : public ElementScreenTest {
protected:
    int Open(const std::string& keys) { return Run(RunDesktopFrameScreen, 0, keys); }
    // Every cell of the desktop frame has the attribute.
    void ExpectFrame(uint8_t attribute) {
        for (int column = 1; column <= 80; ++column)
            for (int row : {2, 4, 24}) EXPECT_EQ(AttrAt(column, row), attribute) << column << "," << row;
        for (int row = 2; row <= 24; ++row) {
            EXPECT_EQ(AttrAt(1, row), attribute) << row;
            EXPECT_EQ(AttrAt(80, row), attribute) << row;
        }
    }
};

TEST_F(DesktopFrameScreen, FrameFollowsTheBar) {
    ASSERT_EQ(Open(""), StillWaiting);
    ExpectFrame(PatternColour);  // opening draws no sample
    // Lines one to three below the first show their own groups, and the other lines tried show
    // group 0. Up on its own already paints the frame, unlike opening the screen, which leaves the
    // pattern's colour.
    const struct {
        std::string keys;
        uint8_t frame;
    } cases[] = {
        {Down, Stored(1)},
        {Down + Down, Stored(2)},
        {Repeat(Down, 3), Stored(3)},
        {Repeat(Down, 4), Stored(0)},
        {Repeat(Down, 5), Stored(0)},
        {Up, Stored(0)},
        {Repeat(Down, 8), Stored(0)},
    };
    for (const auto& c : cases) {
        Reset();
        ASSERT_EQ(Open(c.keys), StillWaiting);
        ExpectFrame(c.frame);
    }
    Reset();
    // The bar leaves from the line of group 2, yet both the result and the frame must be group 0.
    // The result is a colour here, not the 0 that the online screen returns.
    ASSERT_EQ(Open(Down + Down + Esc), Stored(0));
    ExpectFrame(Stored(0));
}

TEST_F(DesktopFrameScreen, ChoiceShowsOnTheFrameAndIsStoredOnLeaving) {
    ASSERT_EQ(Open(Repeat(Down, 3) + Enter + Down + Enter), StillWaiting);
    ExpectFrame(Stored(3) + 8);
    Reset();
    // The new colour of group 3 is stored but not returned: the frame goes back to group 0, which
    // this choice did not touch.
    ASSERT_EQ(Open(Repeat(Down, 3) + Enter + Down + Enter + Esc), Stored(0));
    EXPECT_EQ(Group(0, 3), Stored(3) + 8);
    ExpectFrame(Stored(0));
}

// The element list paints the frame colour the screen returns into its
// copy, so the list comes back with the new frame.
TEST_F(DesktopFrameScreen, ElementListShowsTheNewFrame) {
    // The first Enter opens element 0 from the list, the second its colour table; Down and Enter
    // choose Stored(0) + 8, and Esc returns to the list, which then waits for a key. Without the
    // repainted copy the list would bring back the old frame colour.
    EXPECT_EQ(RunScreen(RunElementList, Enter + Enter + Down + Enter + Esc), StillWaiting);
    EXPECT_EQ(Group(0, 0), Stored(0) + 8);
    ExpectFrame(Stored(0) + 8);
    EXPECT_EQ(AttrAt(6, 7), Bar);  // the list's bar on element 0
}

}  // namespace
