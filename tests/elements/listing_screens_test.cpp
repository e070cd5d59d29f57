// The statement-list, ladder and sequence-chart screens.
#include "platform/little_endian.h"
#include "samples/ladder_screen.h"
#include "samples/sequence_chart_screen.h"
#include "samples/statement_list_screen.h"
#include "scheme/layout_block.h"
#include "support/element_screen_fixture.h"

namespace {

// 0xC8 is 200. It is a char array, so it has to be wrapped in std::string before another literal
// can be added to it.
constexpr char WidthKey[] = "\xC8";  // Alt with 2, 0, 0

// Width and Word read the layout block of the scheme at a byte offset, one byte and one word. They
// show what leaving the screen has written, while LayoutColumnWidth shows the value being edited.
class StatementListScreen : public ElementScreenTest {
protected:
    int Open(const std::string& keys) { return Run(RunStatementListScreen, 9, keys); }
    int Width(int at) const { return Scheme.LayoutBlock[at]; }
    int Word(int at) const { return GetWord(Scheme.LayoutBlock + at); }
};

TEST_F(StatementListScreen, SampleInItsColours) {
    ASSERT_EQ(Open(""), StillWaiting);
    const uint8_t body = Stored(9);
    // The sample window.
    EXPECT_EQ(Rows(33, 6, 46, 17),
              " #134                                         \n"
              "╔════════════════════════════════════════════╗\n"
              "║  #160  #161  #162                #163      ║\n"
              "╠════════════════════════════════════════════╣\n"
              "║                                            ║\n"
              "║ 00000 00000  ;#36                          ║\n"
              "║       00001  #164    #165        #166      ║\n"
              "║       00002  #167    #168        #169      ║\n"
              "║       00003                                ║\n"
              "║ 00001 00004  $ &                           ║\n"
              "║       00005  ─┤ E1                         ║\n"
              "║       00006  ─┤ E2                         ║\n"
              "║       00007   ├─A1                         ║\n"
              "║       00008                                ║\n"
              "║       00009  ;#35                          ║\n"
              "║                                            ║\n"
              "╚════════════════════════════════════════════╝");
    // The cells sit on both sides of each colour change. In row 11 the numbers at 35 to 39 and
    // from 41 on use byte 7 with body colour at 40 between them, and the remark fills 48 to 64
    // with byte 4 before the body returns at 65.
    ExpectCells({
        {33, 6, -1, Stored(0)},  {34, 6, -1, Stored(0)},  {78, 6, -1, Stored(0)},  {33, 7, -1, body},
        {33, 9, -1, body},       {78, 9, -1, body},       {50, 9, -1, body},       {36, 8, -1, Stored(5)},
        {34, 8, -1, Stored(5)},  {77, 8, -1, Stored(5)},  {78, 8, -1, body},       {35, 11, -1, Stored(7)},
        {39, 11, -1, Stored(7)}, {41, 20, -1, Stored(7)}, {45, 14, -1, Stored(7)}, {35, 15, -1, Stored(7)},
        {35, 14, -1, body},      {40, 11, -1, body},      {48, 11, -1, Stored(4)}, {49, 11, -1, Stored(4)},
        {64, 11, -1, Stored(4)}, {65, 11, -1, body},      {48, 12, -1, Stored(2)}, {77, 12, -1, Stored(2)},
        {48, 13, -1, Stored(1)}, {48, 15, -1, Stored(6)}, {48, 16, -1, Stored(6)}, {49, 16, -1, Stored(6)},
        {49, 18, -1, Stored(6)}, {51, 18, -1, Stored(6)}, {53, 16, -1, body},      {48, 20, -1, Stored(3)},
        {60, 14, -1, body},      {34, 19, -1, body},      {34, 21, -1, body},  // the block is not shown
    });
}

TEST_F(StatementListScreen, BlockShowsOnlyWhileTheBarRestsOnItsLine) {
    ASSERT_EQ(Open(""), StillWaiting);
    std::vector<uint8_t> sample = SampleArea();
    Reset();
    ASSERT_EQ(Open(Repeat(Down, 9)), StillWaiting);  // row 18
    // The block fills columns 34 to 77 and rows 14 to 19. The cells checked next lie just outside
    // it, above, below, left and right, and must keep the body colour.
    ExpectBox(34, 14, 6, 44, Stored(8));
    ExpectCells({{34, 13, -1, Stored(9)}, {34, 20, -1, Stored(9)}, {33, 14, -1, Stored(9)}, {78, 14, -1, Stored(9)}});
    // Down goes to the blank line and Up to the colour line above; from either, the covered part
    // of the sample must be drawn again exactly as it was.
    for (const std::string& away : {Down, Up}) {
        Reset();
        ASSERT_EQ(Open(Repeat(Down, 9) + away), StillWaiting);
        EXPECT_EQ(SampleArea(), sample);
    }
}

TEST_F(StatementListScreen, BodyColourKeepsTheHeaderAndTheOtherColours) {
    ASSERT_EQ(Open(""), StillWaiting);
    std::vector<uint8_t> sample = SampleArea();
    Reset();
    // Row 10 edits byte 9, the body colour; Down in the colour table adds 8.
    ASSERT_EQ(Open(Down + Enter + Down + Enter), StillWaiting);
    const uint8_t chosen = Stored(9) + 8;
    // The area holds two bytes per cell in rows of 46 cells. At i = 92 the cell number is 46,
    // which gives column 33 and row 7.
    for (int i = 0; i < int(sample.size()); i += 2) {
        int column = 33 + (i / 2) % 46, row = 6 + (i / 2) / 46;
        uint8_t was = sample[i + 1];
        EXPECT_EQ(SampleArea()[i], sample[i]) << column << "," << row;
        // Cells that had the old body colour must now have the new one and all others stay. This
        // works only while no other stored colour equals Stored(9), or their cells would be
        // expected to change too.
        EXPECT_EQ(SampleArea()[i + 1], was == Stored(9) ? chosen : was) << column << "," << row;
    }
}

TEST_F(StatementListScreen, WidthKeyEditsTheLayoutColumnWidth) {
    ASSERT_EQ(Open(WidthKey), StillWaiting);  // the field, on the bottom line
    EXPECT_EQ(TextAt(1, 25, 4), "8   ");
    Reset();
    // The digits replace the 8 in the field instead of being added after it, so the width becomes
    // 12 and not 812.
    ASSERT_EQ(Open(std::string(WidthKey) + "12" + Enter), StillWaiting);
    EXPECT_EQ(LayoutColumnWidth, 12);
    EXPECT_EQ(TextAt(1, 25, 2), "#9");  // the usual bottom line again
    EXPECT_EQ(Width(197), 8);           // the block follows only on leaving
    Reset();
    ASSERT_EQ(Open(std::string(WidthKey) + "12" + Enter + Esc), 0);
    // Leaving copies the one width to three places in the block.
    for (int at : {197, 335, 467}) EXPECT_EQ(Width(at), 12) << at;
    // Positions follow from the widths: each is the one before plus its width plus 1, hence 12 + 1
    // = 13 here. The entries lie 6 bytes apart, with the position word at 195, 201 and 207 and the
    // width 2 bytes after it, so a new width moves the later columns as well.
    EXPECT_EQ(Word(201), Word(195) + 13);
    EXPECT_EQ(Word(207), Word(201) + Width(203) + 1);
}

// Above 250 the field comes back with what was typed; Esc keeps it and
// only a valid entry ends the editing.
TEST_F(StatementListScreen, WidthAbove250IsAskedAgain) {
    const std::string over = std::string(WidthKey) + "251" + Enter;
    ASSERT_EQ(Open(over), StillWaiting);
    EXPECT_EQ(TextAt(1, 25, 3), "251");
    // The typed value is stored even though it is refused, so LayoutColumnWidth can be above 250
    // while the field is open.
    EXPECT_EQ(LayoutColumnWidth, 251);
    Reset();
    ASSERT_EQ(Open(over + Esc), StillWaiting);
    EXPECT_EQ(TextAt(1, 25, 3), "251");
    Reset();
    // 250 is the largest width accepted. The new digits replace the refused 251, and the usual
    // bottom line returns only after this entry.
    ASSERT_EQ(Open(over + Esc + "250" + Enter), StillWaiting);
    EXPECT_EQ(LayoutColumnWidth, 250);
    EXPECT_EQ(TextAt(1, 25, 2), "#9");
    // Cut to a byte, 300 would be 44 and 999 would be 231, both within the limit. The full number
    // has to be compared, or these entries would be taken as valid widths.
    for (const char* entry : {"300", "999"}) {
        Reset();
        ASSERT_EQ(Open(std::string(WidthKey) + entry + Enter), StillWaiting);
        EXPECT_EQ(TextAt(1, 25, 3), entry);  // never wrapped into a byte
    }
}

TEST_F(StatementListScreen, LeavingRewritesTheLayoutBlockFromTheGroup) {
    // Both bytes are spoiled before the screen opens, so the values checked afterwards can only
    // come from the write on leaving. No colour or width is edited: Esc alone is enough to rewrite
    // them.
    Scheme.LayoutBlock[335] = 99;
    Scheme.LayoutBlock[25] = 0;
    ASSERT_EQ(Open(Esc), 0);
    EXPECT_EQ(Width(335), 8);
    EXPECT_EQ(Scheme.LayoutBlock[25], Stored(9));  // the colour list's first entry is C9
    for (int k = 0; k < 10; ++k) EXPECT_EQ(StatementColours[k], Stored(k));
}

class LadderScreen : public ElementScreenTest {
protected:
    int Open(const std::string& keys) { return Run(RunLadderScreen, 8, keys); }
};

// A connecting line can change colour along its way: in row 11 it uses byte 6 up to column 52 and
// byte 3 from the corner at column 53. Both #110 labels share byte 4 and both #104 labels byte 5.
TEST_F(LadderScreen, NetworkInItsColours) {
    ASSERT_EQ(Open(""), StillWaiting);
    const uint8_t body = Stored(1);
    // The chart in the sample window.
    EXPECT_EQ(Rows(33, 6, 46, 17),
              " #134                                         \n"
              "╔════════════════════════════════════════════╗\n"
              "║           #136                             ║\n"
              "║                                            ║\n"
              "║       #110                                 ║\n"
              "║ ▐───┬───] [───┬───┐                        ║\n"
              "║     │         │   │                        ║\n"
              "║     │ #104    │   │  ┌────────┐            ║\n"
              "║     └───] [───┘   │  │&       │            ║\n"
              "║                   └──┤E1      │            ║\n"
              "║ #110    ─────────────┤E2    A1├─── #104    ║\n"
              "║                      └────────┘            ║\n"
              "║                                            ║\n"
              "║ ╔════════════════════════════════════════╗ ║\n"
              "║ ║         #135                           ║ ║\n"
              "║ ╚════════════════════════════════════════╝ ║\n"
              "╚════════════════════════════════════════════╝");
    ExpectCells({
        {34, 6, -1, Stored(0)},  {33, 7, -1, body},       {35, 11, -1, Stored(6)}, {52, 11, -1, Stored(6)},
        {39, 12, -1, Stored(6)}, {49, 14, -1, Stored(6)}, {53, 11, -1, Stored(3)}, {53, 15, -1, Stored(3)},
        {55, 15, -1, Stored(3)}, {43, 16, -1, Stored(3)}, {66, 16, -1, Stored(3)}, {56, 13, -1, Stored(2)},
        {65, 17, -1, Stored(2)}, {58, 16, -1, Stored(2)}, {35, 16, -1, Stored(4)}, {41, 10, -1, Stored(4)},
        {70, 16, -1, Stored(5)}, {41, 13, -1, Stored(5)}, {45, 8, -1, Stored(8)},  {44, 8, -1, Stored(8)},
        {68, 8, -1, Stored(8)},  {69, 8, -1, body},       {35, 19, -1, Stored(7)}, {76, 21, -1, Stored(7)},
        {45, 20, -1, Stored(7)}, {34, 12, -1, body},      {77, 12, -1, body},      {60, 11, -1, body},
    });
}

TEST_F(LadderScreen, BlockCoversTheNetworkOnlyWhileTheBarRestsOnItsLine) {
    ASSERT_EQ(Open(""), StillWaiting);
    std::vector<uint8_t> sample = SampleArea();
    Reset();
    // Nine presses reach row 18, which edits byte 9, the colour of the block. The block fills rows
    // 10 to 17, between the title line on row 8 and the comment box that starts on row 19.
    ASSERT_EQ(Open(Repeat(Down, 9)), StillWaiting);
    ExpectBox(34, 10, 8, 44, Stored(9));
    ExpectBox(44, 8, 1, 25, Stored(8));   // the title line is never covered
    ExpectBox(35, 19, 3, 42, Stored(7));  // nor the comment box
    for (const std::string& away : {Down, Up}) {
        Reset();
        ASSERT_EQ(Open(Repeat(Down, 9) + away), StillWaiting);
        EXPECT_EQ(SampleArea(), sample);
    }
}

TEST_F(LadderScreen, ChoicesAndTheirBytes) {
    // The body colour draws the whole sample again.
    std::vector<uint8_t> fresh = FreshSample(RunLadderScreen, 8, 1, Stored(1) + 8);
    Reset();
    // Row 10 edits byte 1. The picture after the live choice must equal the one expected for that
    // colour from the start, so redrawing the body must also put every other coloured part back on
    // top.
    ASSERT_EQ(Open(Down + Enter + Down + Enter), StillWaiting);
    EXPECT_EQ(SampleArea(), fresh);
    // Rows 16 and 17 edit bytes 8 and 7: the title line and the comment box.
    Reset();
    // Seven presses reach row 16. Enter, Down, Enter picks a colour there and closes the table, so
    // the next Down moves the bar to row 17 instead of the colour marker. The final Esc writes
    // both bytes.
    ASSERT_EQ(Open(Repeat(Down, 7) + Enter + Down + Enter + Down + Enter + Down + Enter + Esc), 0);
    EXPECT_EQ(Group(8, 8), Stored(8) + 8);
    EXPECT_EQ(Group(8, 7), Stored(7) + 8);
    Reset();
    // Here only row 16 is changed and the screen stays open: the title line must take the new
    // colour at once while the comment box keeps its own. Swapped bytes would show up as the wrong
    // part changing.
    ASSERT_EQ(Open(Repeat(Down, 7) + Enter + Down + Enter), StillWaiting);
    ExpectBox(44, 8, 1, 25, Stored(8) + 8);
    ExpectBox(35, 19, 3, 42, Stored(7));
}

class SequenceChartScreen : public ElementScreenTest {
protected:
    int Open(const std::string& keys) { return Run(RunSequenceChartScreen, 7, keys); }
};

TEST_F(SequenceChartScreen, ChartInItsColours) {
    ASSERT_EQ(Open(""), StillWaiting);
    const uint8_t body = Stored(1);
    // The chart in the sample window.
    EXPECT_EQ(Rows(33, 6, 46, 17),
              " #151                                         \n"
              "╔════════════════════════════════════════════╗\n"
              "║           #136                             ║\n"
              "║   ╔═════╗                                  ║\n"
              "║   ║ 001 ║                                  ║\n"
              "║   ╚══╤══╝                    ╔═════╗       ║\n"
              "║      ├──────────┐            ║ 000 ║       ║\n"
              "║  001 ┼      002 ┼            ╚═════╝       ║\n"
              "║      │          │                          ║\n"
              "║   ┌──┴──┐       └──┐      #150             ║\n"
              "║   │ 002 │     #153 │                       ║\n"
              "║   └─────┘      <───┘                       ║\n"
              "║                                            ║\n"
              "║ ╔════════════════════════════════════════╗ ║\n"
              "║ ║         #135                           ║ ║\n"
              "║ ╚════════════════════════════════════════╝ ║\n"
              "╚════════════════════════════════════════════╝");
    // Some parts colour the blanks around them too. The #153 label stands at 49 to 52, but byte 2
    // covers 48 to 53; the step box at 64 to 70 has byte 5 from 63 to 71, and the body colour
    // starts again at 72.
    ExpectCells({
        {34, 6, -1, Stored(0)},  {37, 9, -1, body},       {43, 11, -1, body},      {39, 10, -1, body},
        {40, 11, -1, body},      {40, 12, -1, body},      {40, 13, -1, body},      {36, 13, -1, body},
        {40, 15, -1, body},      {37, 15, -1, body},      {39, 16, -1, body},      {50, 12, -1, body},
        {51, 12, -1, body},      {51, 13, -1, body},      {51, 14, -1, body},      {47, 13, -1, body},
        {51, 15, -1, body},      {54, 15, -1, body},      {50, 17, -1, body},      {54, 17, -1, body},
        {48, 16, -1, Stored(2)}, {49, 16, -1, Stored(2)}, {53, 16, -1, Stored(2)}, {54, 16, -1, body},
        {44, 8, -1, Stored(3)},  {45, 8, -1, Stored(3)},  {35, 19, -1, Stored(4)}, {45, 20, -1, Stored(4)},
        {63, 11, -1, Stored(5)}, {64, 11, -1, Stored(5)}, {70, 13, -1, Stored(5)}, {71, 12, -1, Stored(5)},
        {66, 12, -1, Stored(5)}, {72, 12, -1, body},      {61, 15, -1, body},
    });
}

TEST_F(SequenceChartScreen, EveryColourButTheHeaderDrawsTheWholeSample) {
    for (int line = 1; line <= 5; ++line) {
        SCOPED_TRACE(line);
        // On these lines the row is 9 + line and the byte has the same number as the line, so one
        // counter serves for the key presses, the byte and its stored colour.
        std::vector<uint8_t> fresh = FreshSample(RunSequenceChartScreen, 7, line, Stored(line) + 8);
        Reset();
        ASSERT_EQ(Open(Repeat(Down, line) + Enter + Down + Enter), StillWaiting);
        EXPECT_EQ(SampleArea(), fresh);
    }
    ASSERT_EQ(Open(""), StillWaiting);
    std::vector<uint8_t> sample = SampleArea();
    Reset();
    // The bar already rests on row 9, the header colour, so no Down is needed before the first
    // Enter.
    ASSERT_EQ(Open(Enter + Down + Enter), StillWaiting);
    for (int i = 0; i < int(sample.size()); ++i) {
        // The first 2 * 46 = 92 bytes are row 6, the header line, and the odd ones among them are
        // attributes. Only those 46 bytes may change; its characters and the whole chart below
        // stay the same.
        bool headerAttribute = i < 2 * 46 && i % 2 == 1;
        EXPECT_EQ(SampleArea()[i], headerAttribute ? Stored(0) + 8 : sample[i]) << i;
    }
}

}  // namespace
