/*
 * Tests which cells the preview of a colour repaints, and with what. Tables list the item codes of
 * a sample with their rectangles and group bytes, AddSample turns them into cases, and one test
 * builds the expected screen from a case and compares it with video memory byte by byte. The
 * fixture supplies a working copy with a different value in each byte, so a wrong byte shows as a
 * wrong attribute. Previews that also draw characters have tests of their own, as do the order of
 * repainting and the use of the scheme's bytes where the copy ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour_test.h"
#include "scheme/colour_scheme.h"
#include "screen/screen_model.h"

namespace {

// Height stands before width: {33, 7, 16, 46} is 16 rows of 46 columns, that is rows 7 to 22 and
// columns 33 to 78. Columns and rows count from 1.
struct Rect {
    int column, row, height, width;
};

// One colour of a sample: its item code, where it shows, and the group
// byte it is repainted with after a new body colour (-1: not repainted).
struct SampleColour {
    int item;
    std::vector<Rect> rects;
    int repaintByte;
};

// Fourteen single cells, because one rectangle would take in the even columns between them, which
// keep their colour.
std::vector<Rect> OddCellsOfRow16() {
    std::vector<Rect> cells;
    for (int column = 51; column <= 77; column += 2) cells.push_back({column, 16, 1, 1});
    return cells;
}

const Rect Header{33, 6, 1, 46};
const Rect Body{33, 7, 16, 46};

// Item codes and group bytes are separate numbers: item 3 has byte 2 here. In these tables no two
// repainted colours share a cell, so the picture after a new body colour does not depend on their
// order.
const std::vector<SampleColour> SequenceChart = {
    {1, {Header}, -1},        {2, {Body}, -1},           {3, {{48, 16, 1, 6}}, 2},
    {4, {{44, 8, 1, 25}}, 3}, {5, {{35, 19, 3, 42}}, 4}, {6, {{63, 11, 3, 9}}, 5},
};

// The codes jump from 2 to 11, and the bytes of items 16 and 17 are crossed, 8 and 7. Item 18
// covers rows 10 to 17 and with them places of items 11 to 15; its own preview paints over those
// without giving them back, and a body preview leaves it out.
const std::vector<SampleColour> Ladder = {
    {1, {Header}, -1},
    {2, {Body}, -1},
    {11, {{56, 13, 5, 10}}, 2},
    {12, {{53, 11, 5, 1}, {54, 15, 1, 2}, {43, 16, 1, 13}, {66, 16, 1, 3}}, 3},
    {13, {{35, 16, 1, 8}, {41, 10, 1, 7}}, 4},
    {14, {{69, 16, 1, 8}, {41, 13, 1, 7}}, 5},
    {15, {{35, 11, 1, 18}, {39, 11, 4, 1}, {49, 11, 4, 1}, {39, 14, 1, 10}}, 6},
    {16, {{44, 8, 1, 25}}, 8},
    {17, {{35, 19, 3, 42}}, 7},
    {18, {{34, 10, 8, 44}}, -1},
};

// The bytes do not follow the codes: item 7 has byte 1, item 6 byte 2 and item 3 byte 5. Item 10
// covers rows 14 to 19, including parts of items 4 and 5, and is not repainted after the body.
const std::vector<SampleColour> StatementList = {
    {1, {Header}, -1},         {2, {Body}, -1},
    {3, {{34, 8, 1, 44}}, 5},  {4, {{35, 11, 1, 5}, {35, 15, 1, 5}, {41, 11, 10, 5}}, 7},
    {5, {{48, 15, 4, 5}}, 6},  {6, {{48, 12, 1, 30}}, 2},
    {7, {{48, 13, 1, 30}}, 1}, {8, {{48, 11, 1, 17}}, 4},
    {9, {{48, 20, 1, 17}}, 3}, {10, {{34, 14, 6, 44}}, -1},
};

// Item 8 is left out because its preview draws a window with lines and texts, which a list of
// rectangles cannot describe. Byte 10 of item 5 is the highest in the tables, so the fixture's
// copy needs 11 bytes.
const std::vector<SampleColour> Module = {
    {1, {Header}, -1},
    {2, {Body}, -1},
    {3, {{58, 10, 1, 20}}, 2},
    {4, {{34, 14, 2, 16}, {34, 17, 2, 16}}, 1},
    {5, {{34, 16, 1, 16}, {34, 10, 1, 16}, {51, 10, 1, 7}}, 10},
    {6, OddCellsOfRow16(), 5},
    {7, {{45, 20, 2, 33}}, 4},
    {9, {{43, 13, 1, 34}}, -1},
    {10, {{35, 11, 1, 42}, {35, 13, 1, 7}}, -1},
};

// The highlight and accent rows of the three-colour window.
const std::vector<SampleColour> ThreeColours = {
    {2, {{36, 7, 1, 40}}, 2},
    {3, {{36, 12, 1, 40}}, 1},
};

// Items 1 to 7 paint the same line. No colour here has a group byte, so item 2 enters the body
// branch of AddSample but finds nothing to repaint.
const std::vector<SampleColour> Online = {
    {1, {{37, 7, 1, 37}}, -1},  {2, {{37, 7, 1, 37}}, -1},   {3, {{37, 7, 1, 37}}, -1}, {4, {{37, 7, 1, 37}}, -1},
    {5, {{37, 7, 1, 37}}, -1},  {6, {{37, 7, 1, 37}}, -1},   {7, {{37, 7, 1, 37}}, -1}, {8, {{37, 9, 1, 37}}, -1},
    {9, {{37, 11, 1, 37}}, -1}, {10, {{37, 13, 1, 37}}, -1},
};

// Group bytes count from 0, so -1 cannot be mistaken for one.
constexpr int Candidate = -1;

struct Paint {
    Rect rect;
    int source;  // Candidate or a group byte
};

struct PreviewCase {
    int element, item;
    std::vector<Paint> paints;  // in order; nothing else may change
};

// Keeps the order of the rectangles and gives them one common source: the candidate for the colour
// itself, a group byte for a repaint.
std::vector<Paint> Painted(const std::vector<Rect>& rects, int source) {
    std::vector<Paint> paints;
    for (const Rect& rect : rects) paints.push_back({rect, source});
    return paints;
}

// Each colour paints its own places; the body colour (code 2) paints the
// body and gives every repainted colour its own value back.
void AddSample(std::vector<PreviewCase>& cases, int element, const std::vector<SampleColour>& sample) {
    for (const SampleColour& colour : sample) {
        PreviewCase c{element, colour.item, Painted(colour.rects, Candidate)};
        // The second condition separates two meanings of code 2. In ThreeColours it is the
        // highlight row, has byte 2 and paints that row alone; in the other samples it has -1 and
        // stands for an area whose inner colours must come back. The repaints go behind the
        // candidate's rectangles because later paints win.
        if (colour.item == 2 && colour.repaintByte < 0) {
            for (const SampleColour& other : sample)
                if (other.repaintByte >= 0)
                    for (const Paint& paint : Painted(other.rects, other.repaintByte)) c.paints.push_back(paint);
        }
        cases.push_back(c);
    }
}

std::vector<PreviewCase> AllCases() {
    std::vector<PreviewCase> cases;
    // Rows 2, 4 and 24 from edge to edge, and columns 1 and 80 over the 23 rows from 2 to 24. The
    // corners fall in two rectangles, which makes no difference with a single colour.
    const std::vector<Rect> desktopFrame = {
        {1, 2, 1, 80}, {1, 4, 1, 80}, {1, 24, 1, 80}, {1, 2, 23, 1}, {80, 2, 23, 1}};
    for (int item : {0, 1, 7, -3, 999}) {  // one colour: the item code does not matter
        cases.push_back({0, item, Painted(desktopFrame, Candidate)});
        cases.push_back({1, item, Painted({{1, 1, 1, 80}}, Candidate)});
        cases.push_back({2, item, Painted({{1, 25, 1, 80}}, Candidate)});
    }
    AddSample(cases, 5, Online);
    // These elements share one window. 25 still paints, while 26, among the cases without a
    // region, does not.
    for (int element : {3, 4, 12, 18, 25}) AddSample(cases, element, ThreeColours);
    AddSample(cases, 7, SequenceChart);
    AddSample(cases, 8, Ladder);
    AddSample(cases, 9, StatementList);
    AddSample(cases, 10, Module);
    // Combinations without a region paint nothing.
    const int nothing[][2] = {{6, 1}, {6, 2}, {6, 3},  {11, 1}, {11, 2},  {11, 8}, {5, 0},  {5, 11}, {3, 4},
                              {3, 0}, {7, 7}, {9, 11}, {10, 0}, {10, 11}, {26, 1}, {-1, 1}, {-1, 0}, {200, 2}};
    // Several pairs lie just outside a range: element 5 has codes 1 to 10, so 0 and 11 must leave
    // the screen alone.
    for (const auto& n : nothing) cases.push_back({n[0], n[1], {}});
    // The gap between codes 2 and 11 of the ladder; other elements do have colours under these
    // codes.
    for (int item = 3; item <= 10; ++item) cases.push_back({8, item, {}});
    return cases;
}

class LivePreviewTest : public ColourTest {
protected:
    // The copy holds 0x60 to 0x6A and the interface colours 0x21 to 0x23, so an attribute on the
    // screen tells which byte it came from.
    LivePreviewTest() {
        for (int k = 0; k < 11; ++k) {
            working[k] = uint8_t(0x60 + k);
            view[k] = &working[k];
        }
        NormalColour = 0x21, AccentColour = 0x22, HighlightColour = 0x23;
    }

    // Opens the element: the three-colour elements keep their working copy
    // in the user-interface colours.
    void Open(int element, int item) {
        CurrentElement = element;
        CurrentItem = item;
        // This also holds for 26 and 200, which have no regions, so the choice does not show in
        // their pictures.
        bool three = element == 3 || element == 4 || element >= 12;
        uint8_t* const ui[3] = {&NormalColour, &AccentColour, &HighlightColour};
        // Both kinds of element set the first three pointers, since a case for element 7 that
        // follows one for element 25 has to get working back. Bytes 3 to 10 point at working
        // throughout.
        for (int k = 0; k < 3; ++k) view[k] = three ? ui[k] : &working[k];
    }

    uint8_t Group(int k) const { return *view[k]; }

    uint8_t working[11];
    uint8_t* view[11];
    // Open for the whole life of the fixture. This initialiser runs before the constructor body
    // fills view, and Open changes pointers later still, so the tests rely on the bytes being read
    // when a preview runs.
    WorkingCopyScope open{{view, 11}};
};

TEST_F(LivePreviewTest, EveryColourPaintsItsRegions) {
    const uint8_t candidates[] = {0xC3, 0x00, 0xFF, 0x8E, 0x4F};
    int n = 0;
    for (const PreviewCase& c : AllCases()) {
        // Taking the candidates in turn spreads the extremes and the blink bit over the cases
        // without multiplying their number.
        uint8_t candidate = candidates[n++ % 5];
        SCOPED_TRACE(::testing::Message()
                     << "element " << c.element << ", item " << c.item << ", candidate " << int(candidate));
        FillPattern();
        // A model of the screen: the pattern, then the paints in their order. Attributes are the
        // odd bytes, hence the + 1 below, and the characters stay as they are, so a preview that
        // writes text fails too. For element 7, item 2, the cell at column 48, row 16 first gets
        // the candidate and then byte 2, 0x62.
        std::vector<uint8_t> expected = Video();
        Open(c.element, c.item);
        for (const Paint& paint : c.paints) {
            uint8_t attribute = paint.source == Candidate ? candidate : Group(paint.source);
            for (int r = paint.rect.row; r < paint.rect.row + paint.rect.height; ++r)
                for (int col = paint.rect.column; col < paint.rect.column + paint.rect.width; ++col)
                    expected[CellOffset(col, r) + 1] = attribute;
        }
        PreviewColour(candidate);
        int wrong = 0;
        // Five differences are enough to find a wrong rectangle without flooding the output. Index
        // 482 is 3 * 160 + 2, an even byte, and so is reported as the character of column 2, row
        // 4.
        for (int i = 0; i < 4000 && wrong < 5; ++i) {
            if (machine.video[i] == expected[i]) continue;
            ++wrong;
            ADD_FAILURE() << (i % 2 ? "attribute" : "character") << " of column " << (i % 160) / 2 + 1 << ", row "
                          << i / 160 + 1 << ": " << int(machine.video[i]) << " instead of " << int(expected[i]);
        }
    }
}

// The colours inside the body come back after a new body colour in the
// order in which their screens repaint them.
TEST_F(LivePreviewTest, BodyColourRepaintOrder) {
    // A comparison of screens cannot see this order, because the repainted colours do not overlap,
    // so it is read from the regions themselves. Regions without afterBody, such as the one of the
    // body, do not appear in the lists.
    const struct {
        int element;
        std::vector<int> items;
    } cases[] = {
        {9, {3, 8, 9, 6, 7, 5, 4}}, {3, {3, 2}},  // the accent row, then the highlight row
        {7, {3, 4, 5, 6}},          {8, {11, 12, 13, 14, 15, 16, 17}},
        {10, {3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        ElementRegions regions = RegionsOf(c.element);
        std::vector<int> items;
        for (int i = 0; i < regions.count; ++i)
            if (regions.items[i].afterBody) items.push_back(regions.items[i].item);
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(LivePreviewTest, ModuleBitCellsSkipTheColumnsBetween) {
    CurrentElement = 10;
    CurrentItem = 6;
    PreviewColour(0x4E);
    int changed = 0;
    for (int column = 1; column <= 80; ++column) {
        // The loop covers the whole row, so it tests the cells left and right of this range as
        // well as the even columns inside it.
        bool bit = column >= 51 && column <= 77 && column % 2 == 1;
        EXPECT_EQ(AttrAt(column, 16), bit ? 0x4E : PatternColour) << column;
        changed += bit;
    }
    EXPECT_EQ(changed, 14);
}

// Item 1 writes line characters as well as attributes, which is why ThreeColours has no entry for
// it. The frame takes columns 35 to 76 and rows 6 to 14, with the divider on row 8.
TEST_F(LivePreviewTest, ThreeColourNormalRedrawsFrameAndDivider) {
    for (int element : {3, 4, 12, 25}) {
        SCOPED_TRACE(element);
        FillPattern();
        std::vector<uint8_t> before = Video();
        Open(element, 1);
        PreviewColour(0x3B);
        // The frame and the divider in the candidate; the pattern inside stays.
        EXPECT_EQ(Rows(35, 6, 42, 9),
                  "╔════════════════════════════════════════╗\n"
                  "║vwxyzabcdefghijklmnopqrstuvwxyzabcdefghi║\n"
                  "╠════════════════════════════════════════╣\n"
                  "║zabcdefghijklmnopqrstuvwxyzabcdefghijklm║\n"
                  "║bcdefghijklmnopqrstuvwxyzabcdefghijklmno║\n"
                  "║defghijklmnopqrstuvwxyzabcdefghijklmnopq║\n"
                  "║fghijklmnopqrstuvwxyzabcdefghijklmnopqrs║\n"
                  "║hijklmnopqrstuvwxyzabcdefghijklmnopqrstu║\n"
                  "╚════════════════════════════════════════╝");
        // Inside the frame the attributes change although the text stays. They become the
        // candidate, except that row 7 gets HighlightColour back, 0x23, and row 12 AccentColour,
        // 0x22; both come from the interface colours that Open put into view.
        ExpectCells({
            {35, 6, -1, 0x3B},          {76, 6, -1, 0x3B},           {35, 14, -1, 0x3B},
            {76, 14, -1, 0x3B},         {36, 6, -1, 0x3B},           {75, 14, -1, 0x3B},
            {35, 10, -1, 0x3B},         {76, 13, -1, 0x3B},          {35, 8, -1, 0x3B},
            {50, 8, -1, 0x3B},          {76, 8, -1, 0x3B},           {35, 7, -1, 0x3B},
            {36, 7, -1, 0x23},          {75, 7, -1, 0x23},           {76, 7, -1, 0x3B},
            {35, 12, -1, 0x3B},         {36, 12, -1, 0x22},          {75, 12, -1, 0x22},
            {76, 12, -1, 0x3B},         {40, 10, -1, 0x3B},          {75, 13, -1, 0x3B},
            {34, 6, -1, PatternColour}, {77, 10, -1, PatternColour}, {35, 15, -1, PatternColour},
            {35, 5, -1, PatternColour},
        });
        // the texts inside stay
        for (int row : {7, 9, 10, 11, 12, 13})
            for (int column = 36; column <= 75; ++column)
                EXPECT_EQ(CharAt(column, row), CharAt(before.data(), column, row));
    }
}

TEST_F(LivePreviewTest, DrawingStateIsKept) {
    GotoCell(7, 3);
    ScreenCell* position = WritePosition;
    CurrentAttribute = 0x44;
    // Three previews that do more than fill one rectangle: a frame with its divider, a window with
    // texts, and a body followed by repaints. Code that is in the middle of its own drawing must
    // be able to go on at the same cell in the same attribute.
    const int cases[][2] = {{3, 1}, {10, 8}, {9, 2}};
    for (const auto& c : cases) {
        CurrentElement = c[0];
        CurrentItem = c[1];
        PreviewColour(0x3B);
        EXPECT_EQ(WritePosition, position);
        EXPECT_EQ(CurrentAttribute, 0x44);
    }
}

TEST_F(LivePreviewTest, ModuleDetailColourRedrawsTheDetailWindow) {
    CurrentElement = 10;
    CurrentItem = 8;
    // The candidate becomes the base colour of the window. The header colour comes from byte 8 of
    // the copy, 0x68, and the right-hand colour from byte 7, 0x67; no item in the Module table
    // uses these two bytes.
    PreviewColour(0x1B);
    EXPECT_EQ(Rows(34, 10, 44, 9),
              "╔══════════════════════════════════════════╗\n"
              "║ ~102                                     ║\n"
              "╟───────┬──────────────────────────────────╢\n"
              "║ ~108  │ ~110                             ║\n"
              "║ ~109  │ ~111                             ║\n"
              "╟───────┼──────────────────────────────────╢\n"
              "║ ~108  │ ~104                             ║\n"
              "║ ~109  │ ~112                             ║\n"
              "╚═══════╧══════════════════════════════════╝");
    ExpectCells({{34, 10, -1, 0x1B},
                 {36, 14, -1, 0x1B},
                 {35, 11, -1, 0x68},
                 {41, 13, -1, 0x68},
                 {43, 13, -1, 0x67},
                 {76, 13, -1, 0x67},
                 {60, 16, -1, 0x1B}});
}

TEST_F(LivePreviewTest, BytesOutsideTheWorkingCopyComeFromTheScheme) {
    ClearScheme();
    SetBuiltInGroupBases();
    // The scheme's values start at 0x30 and the copy's at 0x60, so the first digit of an attribute
    // names its source.
    for (int k = 0; k < 6; ++k) ElementBytes(7)[k] = uint8_t(0x30 + k);
    CurrentElement = 7;
    CurrentItem = 2;
    {
        WorkingCopyScope shorter({view, 4});  // bytes 0 to 3 from the copy, 4 and 5 from the scheme
        PreviewColour(0x1C);
        ExpectCells(
            {{50, 16, -1, 0x62}, {50, 8, -1, 0x63}, {50, 20, -1, 0x34}, {65, 12, -1, 0x35}, {40, 14, -1, 0x1C}});
        // With an empty copy the same two cells change from 0x62 and 0x63 to the scheme's 0x32 and
        // 0x33. Both scopes end at the closing brace, the inner one first, which is why this part
        // has a block of its own.
        WorkingCopyScope none({});
        PreviewColour(0x1C);
        ExpectCells({{50, 16, -1, 0x32}, {50, 8, -1, 0x33}});
    }
    // Leaving the scopes brings back the fixture's copy.
    PreviewColour(0x1C);
    ExpectCells({{50, 16, -1, 0x62}, {50, 20, -1, 0x64}});
}

// No working copy is needed here: DrawDetailWindow and PaintDesktopFrame receive their colours as
// arguments.
class DetailWindowTest : public ColourTest {};

TEST_F(DetailWindowTest, FrameLinesTextsAndColours) {
    // Different values show which argument colours which area: header for row 11 and for row 13
    // left of the dividing line, right for row 13 from column 43 to 76, base for the frame, the
    // lines and the rest of the inside.
    const uint8_t base = 0x17, right = 0x2E, header = 0x3F;
    DrawDetailWindow(base, right, header);
    EXPECT_EQ(Rows(34, 10, 44, 9),
              "╔══════════════════════════════════════════╗\n"
              "║ ~102                                     ║\n"
              "╟───────┬──────────────────────────────────╢\n"
              "║ ~108  │ ~110                             ║\n"
              "║ ~109  │ ~111                             ║\n"
              "╟───────┼──────────────────────────────────╢\n"
              "║ ~108  │ ~104                             ║\n"
              "║ ~109  │ ~112                             ║\n"
              "╚═══════╧══════════════════════════════════╝");
    ExpectCells({
        // double frame from (34, 10) to (77, 18)
        {34, 10, -1, base},
        {77, 10, -1, base},
        {34, 18, -1, base},
        {77, 18, -1, base},
        {50, 10, -1, base},
        {34, 11, -1, base},
        {77, 17, -1, base},
        // single lines on rows 12 and 15 and in column 42 from row 12 down
        {34, 12, -1, base},
        {35, 12, -1, base},
        {42, 12, -1, base},
        {77, 12, -1, base},
        {34, 15, -1, base},
        {42, 15, -1, base},
        {77, 15, -1, base},
        {42, 13, -1, base},
        {42, 17, -1, base},
        {42, 18, -1, base},
        {60, 18, -1, base},
        // the inside cleared, the colours painted
        {35, 11, -1, header},
        {76, 11, -1, header},
        {60, 11, -1, header},
        {35, 13, -1, header},
        {41, 13, -1, header},
        {43, 13, -1, right},
        {76, 13, -1, right},
        {77, 13, -1, base},
        {35, 14, -1, base},
        {60, 16, -1, base},
        {76, 17, -1, base},
        // nothing outside
        {33, 10, -1, PatternColour},
        {78, 14, -1, PatternColour},
        {34, 19, -1, PatternColour},
        {34, 9, -1, PatternColour},
    });
    // without a catalogue every text shows as its number
    const struct {
        int column, row;
        const char* text;
    } texts[] = {{36, 11, "~102"}, {36, 13, "~108"}, {36, 16, "~108"}, {36, 14, "~109"}, {36, 17, "~109"},
                 {44, 13, "~110"}, {44, 14, "~111"}, {44, 16, "~104"}, {44, 17, "~112"}};
    for (const auto& t : texts) EXPECT_EQ(TextAt(t.column, t.row, 4), t.text) << t.column << "," << t.row;
    // The text before it ends at column 39, so spaces from 40 on show that the window has cleared
    // the pattern.
    EXPECT_EQ(TextAt(40, 11, 5), "     ");
}

TEST_F(DetailWindowTest, DesktopFrameInAnOffScreenCopy) {
    ScreenImage copy;
    for (ScreenCell& cell : copy.cells) cell = {'z', 0x11};
    std::vector<uint8_t> before = Video();
    ScreenImage* screen = DrawTarget;
    DrawTarget = &copy;
    PaintDesktopFrame(0x4C);
    // Set back before the checks, because copy is a local object and DrawTarget would otherwise
    // still point at it after the test.
    DrawTarget = screen;
    EXPECT_EQ(Video(), before);
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            const ScreenCell& cell = copy.cells[(row - 1) * 80 + column - 1];
            // The same cells as desktopFrame in AllCases, written as a condition. Rows 1 and 25
            // lie outside, and the side columns count from row 2 to 24. The fill of 'z' in 0x11
            // shows that attributes change there while characters stay.
            bool frame = (row >= 2 && row <= 24) && (row == 2 || row == 4 || row == 24 || column == 1 || column == 80);
            EXPECT_EQ(cell.attribute, frame ? 0x4C : 0x11) << column << "," << row;
            EXPECT_EQ(cell.character, 'z');
        }
}

}  // namespace
