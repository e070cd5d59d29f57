// The module screen and its detail colour screen.
#include "elements/module_screen.h"
#include "support/element_screen_fixture.h"

namespace {

// Drives the module screen, element 10, with scripted key strings, then checks the characters and
// attributes left in video memory and the colours stored in the scheme. A run whose keys end
// before the screen is left returns StillWaiting, so the picture can be examined in mid-use;
// leaving with Esc returns 0. The runs share one scripted machine and one scheme, so Reset
// separates the runs within a test. A chosen colour goes from the colour table into the screen's
// working copy, and reaches the element's groups when the module screen itself is left.
constexpr int DetailRowDowns = 7;  // from row 9 to row 16

class ModuleScreen : public ElementScreenTest {
protected:
    int Open(const std::string& keys) { return Run(RunModuleScreen, 10, keys); }
};

TEST_F(ModuleScreen, SampleInItsColours) {
    ASSERT_EQ(Open(""), StillWaiting);
    // The sample window.
    EXPECT_EQ(Rows(33, 6, 46, 17),
              "                  #100                        \n"
              "╔════════════════════════════════════════════╗\n"
              "║ #101                                       ║\n"
              "╟────────────────┬───────────────────────────╢\n"
              "║ #102           │  #103                     ║\n"
              "║                │                  1        ║\n"
              "║                │1│2│3│4│5│6│7│8│9│0│1│2│3│4║\n"
              "╟────────────────┼▀┼▀┼▀┼▀┼▀┼▀┼─┼─┼─┼─┼─┼─┼─┼─╢\n"
              "║ #104           │*│ │*│ │*│*│ │ │ │ │ │ │ │ ║\n"
              "║ #104           │ │*│ │ │ │ │ │ │ │ │ │ │ │ ║\n"
              "║ #105           │*│*│*│ │*│*│ │ │ │ │ │ │ │ ║\n"
              "║ #104           │ │ │ │*│ │ │ │ │ │ │ │ │ │ ║\n"
              "║ #104           │ │*│ │ │ │ │ │ │ │ │ │ │ │ ║\n"
              "╟────────────────┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─╢\n"
              "║ #106                                       ║\n"
              "║ #107                                       ║\n"
              "╚════════════════════════════════════════════╝");
    // In the bit rows, odd columns from 51 hold a cell and even ones a separator. So on row 16
    // columns 51 and 77 have group 5, while column 52 keeps group 3, the colour of the frame and
    // the dividing lines.
    ExpectCells({
        {33, 6, -1, Stored(9)},   {78, 6, -1, Stored(9)},   {51, 6, -1, Stored(9)},   {33, 7, -1, Stored(3)},
        {78, 22, -1, Stored(3)},  {33, 9, -1, Stored(3)},   {50, 9, -1, Stored(3)},   {78, 9, -1, Stored(3)},
        {33, 13, -1, Stored(3)},  {50, 13, -1, Stored(3)},  {51, 13, -1, Stored(3)},  {78, 13, -1, Stored(3)},
        {50, 19, -1, Stored(3)},  {51, 12, -1, Stored(3)},  {52, 12, -1, Stored(3)},  {58, 10, -1, Stored(2)},
        {77, 10, -1, Stored(2)},  {57, 10, -1, Stored(10)}, {51, 10, -1, Stored(10)}, {34, 10, -1, Stored(10)},
        {35, 10, -1, Stored(10)}, {50, 10, -1, Stored(3)},  {34, 14, -1, Stored(1)},  {49, 18, -1, Stored(1)},
        {35, 16, -1, Stored(10)}, {51, 16, -1, Stored(5)},  {52, 16, -1, Stored(3)},  {77, 16, -1, Stored(5)},
        {45, 20, -1, Stored(4)},  {77, 21, -1, Stored(4)},  {44, 20, -1, Stored(3)},
    });
    EXPECT_EQ(Group(10, 0), Stored(0));
}

TEST_F(ModuleScreen, DetailWindowExactlyWhileTheBarRestsOnItsLine) {
    // Six Downs leave the bar on row 15, one short of the detail line, so this records the sample
    // with no detail window over it.
    ASSERT_EQ(Open(Repeat(Down, DetailRowDowns - 1)), StillWaiting);
    std::vector<uint8_t> sample = SampleArea();
    Reset();
    ASSERT_EQ(Open(Repeat(Down, DetailRowDowns)), StillWaiting);
    // The detail window over the sample.
    EXPECT_EQ(Rows(34, 10, 44, 9),
              "╔══════════════════════════════════════════╗\n"
              "║ #102                                     ║\n"
              "╟───────┬──────────────────────────────────╢\n"
              "║ #108  │ #110                             ║\n"
              "║ #109  │ #111                             ║\n"
              "╟───────┼──────────────────────────────────╢\n"
              "║ #108  │ #104                             ║\n"
              "║ #109  │ #112                             ║\n"
              "╚═══════╧══════════════════════════════════╝");
    ExpectCells({{34, 10, -1, Stored(6)},
                 {77, 18, -1, Stored(6)},
                 {35, 11, -1, Stored(8)},
                 {43, 13, -1, Stored(7)},
                 {35, 13, -1, Stored(8)},
                 {50, 16, -1, Stored(6)}});
    // The window has to go whichever way the bar leaves the line, so both neighbours are compared
    // with the sample recorded before it opened.
    for (const std::string& away : {Down, Up}) {
        Reset();
        ASSERT_EQ(Open(Repeat(Down, DetailRowDowns) + away), StillWaiting);
        EXPECT_EQ(SampleArea(), sample);
    }
}

TEST_F(ModuleScreen, ChoicesRepaintTheirRegions) {
    // Row 14, the bit cells: exactly the 14 odd cells of row 16.
    ASSERT_EQ(Open(Repeat(Down, 5)), StillWaiting);
    std::vector<uint8_t> resting = Video();
    Reset();
    // Enter opens the colour table, Down adds 8 to the colour and the second Enter takes it. The
    // bar is then back on the same line, so anything the closed table left behind would count as a
    // change too.
    ASSERT_EQ(Open(Repeat(Down, 5) + Enter + Down + Enter), StillWaiting);
    int changed = 0;
    for (int i = 0; i < 4000; ++i) {
        if (machine.video[i] == resting[i]) continue;
        // A row takes 160 bytes, a character and an attribute for each of 80 columns. Byte 2501 is
        // 101 bytes into its row, which gives column 101 / 2 + 1 = 51 and row 2501 / 160 + 1 = 16;
        // being odd, it is an attribute.
        int column = (i % 160) / 2 + 1, row = i / 160 + 1;
        EXPECT_TRUE(i % 2 == 1 && row == 16 && column >= 51 && column % 2 == 1) << column << "," << row;
        EXPECT_EQ(machine.video[i], Stored(5) + 8);
        ++changed;
    }
    EXPECT_EQ(changed, 14);

    // Row 10, the base colour: the whole sample again, the others kept.
    std::vector<uint8_t> fresh = FreshSample(RunModuleScreen, 10, 3, Stored(3) + 8);
    Reset();
    ASSERT_EQ(Open(Down + Enter + Down + Enter), StillWaiting);
    // Repainting the base covers the texts and bit cells as well, so they must be drawn again in
    // their own colours for the areas to match.
    EXPECT_EQ(SampleArea(), fresh);

    // Leaving stores what was chosen; byte 0 goes back as it was.
    Reset();
    // This has to come after Reset, which puts the scheme's colours back and would wipe the marker
    // out.
    ElementBytes(10)[0] = 0x99;
    ASSERT_EQ(Open(Down + Enter + Down + Enter + Esc), 0);
    EXPECT_EQ(Group(10, 3), Stored(3) + 8);
    EXPECT_EQ(Group(10, 0), 0x99);
}

TEST_F(ModuleScreen, DetailColourScreenWorksOnTheModuleScreensCopy) {
    const std::string detail = Repeat(Down, DetailRowDowns) + Enter;
    ASSERT_EQ(Open(detail), StillWaiting);
    EXPECT_EQ(TextAt(6, 7, 4), "#118");
    EXPECT_EQ(TextAt(6, 9, 3), "#11");
    EXPECT_EQ(TextAt(6, 10, 3), "#12");
    EXPECT_EQ(TextAt(6, 11, 3), "#10");
    EXPECT_EQ(TextAt(6, 12, 3), "   ");
    EXPECT_EQ(TextAt(6, 13, 2), "#7");

    // The colour table's title is text 118, its subtitle the line's label.
    Reset();
    ASSERT_EQ(Open(detail + Enter), StillWaiting);
    EXPECT_NE(TextAt(4, 5, 26).find("#118"), std::string::npos);
    EXPECT_NE(TextAt(4, 22, 26).find("#11"), std::string::npos);

    // A choice shows at once; leaving the sub-screen keeps it on screen, and
    // only leaving the module screen stores it.
    const std::string choose = detail + Enter + Down + Enter;
    Reset();
    ASSERT_EQ(Open(choose), StillWaiting);
    EXPECT_EQ(AttrAt(34, 10), Stored(6) + 8);
    Reset();
    // The choice already closed the colour table, so this Esc leaves the detail colour screen.
    // Group 6 still holds its old value here because the colour is so far only in the module
    // screen's copy.
    ASSERT_EQ(Open(choose + Esc), StillWaiting);
    EXPECT_EQ(AttrAt(34, 10), Stored(6) + 8);
    EXPECT_EQ(BarRow(), 16);
    EXPECT_EQ(TextAt(6, 16, 4), "#118");
    EXPECT_EQ(Group(10, 6), Stored(6));
    Reset();
    ASSERT_EQ(Open(choose + Esc + Esc), 0);
    EXPECT_EQ(Group(10, 6), Stored(6) + 8);

    // A cancelled colour table repaints nothing; a sub-screen that cannot
    // save the screen leaves the module screen as it was.
    Reset();
    // The three Escs leave the colour table, the detail colour screen and the module screen in
    // turn, so the stored group shows that the move to another colour was dropped.
    ASSERT_EQ(Open(detail + Enter + Down + Esc + Esc + Esc), 0);
    EXPECT_EQ(Group(10, 6), Stored(6));
    Reset();
    ASSERT_EQ(Open(Repeat(Down, DetailRowDowns)), StillWaiting);
    std::vector<uint8_t> resting = Video();
    Reset();
    // Both limits are needed: with memory refused alone, a screen save can fall back on a slot
    // file, and the sub-screen would still open.
    machine.faults.allocations = 1;  // the module screen's block only
    machine.faults.creations = 0;
    ASSERT_EQ(Open(detail), StillWaiting);
    EXPECT_EQ(Video(), resting);
}

}  // namespace
