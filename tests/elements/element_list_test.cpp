// The element list: window, bar, scrolling, leaving, and the single-colour
// elements whose colour takes effect at once.
#include <functional>

#include "catalogue/text_lookup.h"
#include "element_test.h"
#include "support/window_checks.h"

namespace {

constexpr uint8_t Window = 0x70;
constexpr uint8_t Bar = 0x0E;
constexpr uint8_t Shade = 0xB2;
constexpr uint8_t Edge = 0xB3;
constexpr uint8_t UpArrow = 0x18;
constexpr uint8_t DownArrow = 0x19;

using ElementList = ElementTest;

TEST_F(ElementList, OpensWithWindowBarAndDesktopColours) {
    std::strcpy(ElementNames[3], std::string(29, 'W').c_str());
    const std::vector<uint8_t> under = Video();
    ASSERT_EQ(RunList(""), StillWaiting);
    // The list, its scroll marks and shadow; the pattern shows around them.
    EXPECT_EQ(Rows(3, 6, 30, 17),
              "m┌────────────────────────┐nop\n"
              "o│ Name 00                │▓▓r\n"
              "q│ Name 01                │▓▓t\n"
              "s│ Name 02                │▓▓v\n"
              "u│ WWWWWWWWWWWWWWWWWWWWWWW│▓▓x\n"
              "w│ Name 04                │▓▓z\n"
              "y│ Name 05                │▓▓b\n"
              "a│ Name 06                │▓▓d\n"
              "c│ Name 07                │▓▓f\n"
              "e│ Name 08                │▓▓h\n"
              "g│ Name 09                │▓▓j\n"
              "i│ Name 10                │▓▓l\n"
              "k│ Name 11                │▓▓n\n"
              "m│ Name 12                │▓▓p\n"
              "o↓ Name 13                ↓▓▓r\n"
              "q└────────────────────────┘▓▓t\n"
              "stu▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓v");
    // The frame with its scroll marks (nothing above, more below) and the
    // shadow in the window colour.
    ExpectWindow(machine.video, {4, 6, 15, 25}, Window, under.data());
    ExpectCells({
        // the bar on element 0, the other lines in the window colour
        {5, 7, -1, Bar},
        {6, 7, -1, Bar},
        {28, 7, -1, Bar},
        {5, 8, -1, Window},
        {28, 8, -1, Window},
        {6, 20, -1, Window},
        {5, 14, -1, Window},
        // a name longer than the window stops at its edge
        {28, 10, -1, Window},
        {29, 10, -1, Window},
        {30, 10, -1, Window},
        {40, 12, PatternAt(40, 12), 0x5A},
        // desktop parts in the scheme's colours, characters kept
        {1, 1, PatternAt(1, 1), TitleColour},
        {80, 1, -1, TitleColour},
        {1, 25, PatternAt(1, 25), BottomColour},
        {80, 25, -1, BottomColour},
        {1, 2, PatternAt(1, 2), FrameColour},
        {40, 4, -1, FrameColour},
        {80, 24, -1, FrameColour},
        {1, 13, -1, FrameColour},
        {80, 13, -1, FrameColour},
        {2, 3, PatternAt(2, 3), 0x5A},
    });
    for (int line = 0; line < 14; ++line) {
        if (line != 3) {
            EXPECT_EQ(TextAt(6, 7 + line, 7), NameOf(line));
        }
    }
    EXPECT_EQ(TextAt(13, 7, 16), std::string(16, ' '));
    EXPECT_EQ(CurrentElement, -1);
    EXPECT_EQ(machine.blocksInUse, 1);  // the off-screen copy
    EXPECT_EQ(NormalColour, 0x70);
    EXPECT_EQ(HighlightColour, 0x0E);
}

struct ScrollCase {
    const char* name;
    int downs, ups;
    int top, barLine;
};

void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

class ElementListScroll : public ElementTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ElementListScroll, ShowsFourteenNamesWithBarAndMarks) {
    const ScrollCase& c = GetParam();
    ASSERT_EQ(RunList(Repeat(Down, c.downs) + Repeat(Up, c.ups)), StillWaiting);
    for (int line = 0; line < 14; ++line) {
        SCOPED_TRACE(line);
        int row = 7 + line;
        EXPECT_EQ(TextAt(5, row, 24), " " + NameOf(c.top + line) + std::string(16, ' '));
        uint8_t expected = line == c.barLine ? Bar : Window;
        for (int column = 5; column <= 28; ++column) EXPECT_EQ(AttrAt(column, row), expected);
        if (line > 0 && line < 13) {
            EXPECT_EQ(CharAt(4, row), Edge);
            EXPECT_EQ(CharAt(29, row), Edge);
        }
    }
    uint8_t up = c.top > 0 ? UpArrow : Edge;
    uint8_t down = c.top < 12 ? DownArrow : Edge;
    ExpectCells({{4, 7, up, Window}, {29, 7, up, Window}, {4, 20, down, Window}, {29, 20, down, Window}});
}

INSTANTIATE_TEST_SUITE_P(Keys, ElementListScroll,
                         ::testing::Values(ScrollCase{"UpAtTheTopDoesNothing", 0, 1, 0, 0},
                                           ScrollCase{"ThirteenDownsReachTheLastLine", 13, 0, 0, 13},
                                           ScrollCase{"TheFourteenthScrolls", 14, 0, 1, 13},
                                           ScrollCase{"TwentyFiveDownsReachTheLastElement", 25, 0, 12, 13},
                                           ScrollCase{"NoWrapPastTheLastElement", 30, 0, 12, 13},
                                           ScrollCase{"UpToTheFirstLineDoesNotScroll", 25, 13, 12, 0},
                                           ScrollCase{"UpOnTheFirstLineScrollsBack", 25, 14, 11, 0},
                                           ScrollCase{"BackToTheTopWithoutWrap", 25, 40, 0, 0},
                                           ScrollCase{"ScrolledDownFromTheMiddle", 19, 6, 6, 7}),
                         [](const ::testing::TestParamInfo<ScrollCase>& test) { return std::string(test.param.name); });

TEST_F(ElementList, IgnoresEveryKeyButTheMovesEnterAndRight) {
    ASSERT_EQ(RunList(Repeat(Down, 15)), StillWaiting);
    std::vector<uint8_t> expected = Video();
    Start();
    const std::string ignored = Esc + Left + " " + "x" + F1 + "\t" + std::string("\0\x47", 2) /* Home */;
    ASSERT_EQ(RunList(Repeat(Down, 15) + ignored), StillWaiting);
    EXPECT_EQ(Video(), expected);
    EXPECT_TRUE(machine.ScriptDone());
}

// The mouse as a second keyboard, with the bar on element 1: thresholds 23
// across and 4 up and down; the left button confirms, the right one and
// both together do nothing.
TEST_F(ElementList, MouseMovesConfirmsAndLeaves) {
    const struct {
        const char* name;
        std::function<void(ScriptedMachine&)> script;
        int result;
        int element;  // CurrentElement afterwards
    } cases[] = {
        {"down past 4", [](ScriptedMachine& m) { m.MouseMove(0, 5), m.MouseButtons(1), m.MouseButtons(0); },
         StillWaiting, 2},
        {"down by 4", [](ScriptedMachine& m) { m.MouseMove(0, 4), m.MouseButtons(1), m.MouseButtons(0); }, StillWaiting,
         1},
        {"up past 4", [](ScriptedMachine& m) { m.MouseMove(0, -5), m.MouseButtons(1), m.MouseButtons(0); },
         StillWaiting, 0},  // the desktop frame screen is open
        {"right past 23", [](ScriptedMachine& m) { m.MouseMove(24, 0); }, KeyRight, -1},
        {"right by 23", [](ScriptedMachine& m) { m.MouseMove(23, 0); }, StillWaiting, -1},
        {"right button", [](ScriptedMachine& m) { m.MouseButtons(2), m.MouseButtons(0); }, StillWaiting, -1},
        {"both buttons", [](ScriptedMachine& m) { m.MouseButtons(1), m.MouseButtons(3), m.MouseButtons(0); },
         StillWaiting, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        machine.mousePresent = true;
        ASSERT_EQ(ResetMouse(), 1);
        machine.Keys(Down);
        c.script(machine);
        EXPECT_EQ(RunScript(RunElementList), c.result);
        EXPECT_TRUE(machine.ScriptDone());
        // Confirming opens the element's colour table over the list, or for
        // the desktop frame its element menu.
        EXPECT_EQ(CurrentElement, c.element);
        if (c.element >= 0) {
            EXPECT_EQ(Rows(4, c.element == 0 ? 6 : 5, 1), "┌");
        }
    }
}

TEST_F(ElementList, RightLeavesWithTheDesktopShadedAndTheCopyReleased) {
    ASSERT_EQ(RunList(Repeat(Down, 16) + Right), KeyRight);
    for (int row = 5; row <= 23; ++row)
        for (int column = 2; column <= 79; ++column) {
            ASSERT_EQ(CharAt(column, row), Shade) << column << "," << row;
            ASSERT_EQ(AttrAt(column, row), 0x07) << column << "," << row;
        }
    ExpectCells({
        {1, 1, PatternAt(1, 1), TitleColour},
        {80, 1, PatternAt(80, 1), TitleColour},
        {1, 25, PatternAt(1, 25), BottomColour},
        {80, 25, PatternAt(80, 25), BottomColour},
        {1, 2, PatternAt(1, 2), FrameColour},
        {80, 4, PatternAt(80, 4), FrameColour},
        {30, 24, PatternAt(30, 24), FrameColour},
        {1, 10, PatternAt(1, 10), FrameColour},
        {80, 23, PatternAt(80, 23), FrameColour},
        {30, 3, PatternAt(30, 3), 0x5A},
    });
    EXPECT_EQ(machine.blocksInUse, 0);
    EXPECT_EQ(CurrentElement, -1);
}

TEST_F(ElementList, WithoutMemoryForTheCopyDrawsNothing) {
    machine.faults.allocations = 0;
    std::vector<uint8_t> before = Video();
    uint8_t normal = NormalColour, current = CurrentAttribute;
    EXPECT_EQ(RunList(Enter + Right), -2);
    EXPECT_EQ(Video(), before);
    EXPECT_EQ(NormalColour, normal);
    EXPECT_EQ(CurrentAttribute, current);
    EXPECT_EQ(PendingKey, 0);
    EXPECT_FALSE(machine.ScriptDone());  // no key was read
}

// Elements without a screen (6, 11, and for now those whose screens are not
// in yet): the list comes back exactly as it was.
TEST_F(ElementList, EnterOnAnElementWithoutScreenBringsTheListBack) {
    for (int element : {6, 11}) {
        SCOPED_TRACE(element);
        Start();
        int result = RunList(Repeat(Down, element));
        ASSERT_EQ(result, StillWaiting);
        std::vector<uint8_t> expected = Video();
        Start();
        ASSERT_EQ(RunList(Repeat(Down, element) + Enter), StillWaiting);
        EXPECT_EQ(Video(), expected);
        EXPECT_EQ(CurrentElement, -1);
    }
}

// A group base past the attribute table: the title line element opens no
// colour table, so nothing covers the list.
TEST_F(ElementList, ElementOutsideTheAttributeTableDoesNothing) {
    Scheme.AttributeTable.groupBase[1] = 510;
    ASSERT_EQ(RunList(Down), StillWaiting);
    std::vector<uint8_t> expected = Video();
    Start();
    Scheme.AttributeTable.groupBase[1] = 510;
    ASSERT_EQ(RunList(Down + Enter), StillWaiting);
    EXPECT_EQ(Video(), expected);
    EXPECT_EQ(TitleLineColour, TitleColour);
}

// The list's copy is the last block to be had and no slot file can be
// made: the colour table refuses to open and the list goes on unchanged.
TEST_F(ElementList, ColourTableThatCannotOpenLeavesTheListAsItWas) {
    for (int element : {1, 2}) {
        SCOPED_TRACE(element);
        machine.faults = {};
        Start();
        ASSERT_EQ(RunList(Repeat(Down, element)), StillWaiting);
        std::vector<uint8_t> expected = Video();
        Start();
        machine.faults.allocations = 1;
        machine.faults.creations = 0;
        ASSERT_EQ(RunList(Repeat(Down, element) + Enter + Enter), StillWaiting);
        EXPECT_EQ(Video(), expected);
        EXPECT_TRUE(machine.ScriptDone());
        EXPECT_EQ(ElementColour(element, 0), element == 1 ? TitleColour : BottomColour);
        EXPECT_EQ(TitleLineColour, TitleColour);
        EXPECT_FALSE(FileExists("tabl.@"));
    }
}

TEST_F(ElementList, EnterRunsTheElementUnderTheBarAfterScrolling) {
    // top 1, bar on line 0: element 1, whose colour table then waits.
    ASSERT_EQ(RunList(Repeat(Down, 14) + Repeat(Up, 13) + Enter), StillWaiting);
    EXPECT_EQ(CurrentElement, 1);
}

// Single-colour elements: the colour table starts on the element's colour;
// one step of its cursor and Enter choose the next or previous attribute.
struct SingleColourCase {
    const char* name;
    bool monochrome;
    int element;
    std::string tableKeys;
    uint8_t stored;      // scheme byte afterwards, which the element's row shows
    uint8_t bottomLine;  // BottomLineColour afterwards
};

void PrintTo(const SingleColourCase& c, std::ostream* out) { *out << c.name; }

class SingleColourElement : public ElementTest, public ::testing::WithParamInterface<SingleColourCase> {
protected:
    void SetUp() override {
        if (GetParam().monochrome) {
            machine.videoMode = 7;
            Start();
        }
    }
    std::string Choose() const { return Repeat(Down, GetParam().element) + Enter + GetParam().tableKeys; }
    int Row() const { return GetParam().element == 1 ? 1 : 25; }

    void ExpectChosen() {
        const SingleColourCase& c = GetParam();
        EXPECT_EQ(ElementColour(c.element, 0), c.stored);
        for (int column = 1; column <= 80; ++column) ASSERT_EQ(AttrAt(column, Row()), c.stored) << column;
        EXPECT_EQ(BottomLineColour, c.bottomLine);
        if (c.element == 1) {
            EXPECT_EQ(TitleLineColour, c.stored);
            EXPECT_EQ(CharAt(1, 1), PatternAt(1, 1));
        } else {
            if (c.stored != BottomColour) {
                EXPECT_EQ(TextAt(1, 25, 2), std::string(GetText(9)).substr(0, 2));
            }
        }
    }
};

TEST_P(SingleColourElement, TakesEffectAtOnceInTheList) {
    const SingleColourCase& c = GetParam();
    ASSERT_EQ(RunList(Choose()), StillWaiting);
    ExpectChosen();
    // The list is back from its copy, bar on the element.
    uint8_t window = c.monochrome ? 0x07 : Window;
    uint8_t bar = c.monochrome ? 0x70 : Bar;
    EXPECT_EQ(Rows(4, 6, 1), "┌");
    ExpectCells({{4, 6, -1, window},
                 {6, 7 + c.element, 'N', bar},
                 {6, 7, 'N', window},
                 {30, 7, Shade, window},
                 {40, 10, PatternAt(40, 10), 0x5A},
                 {1, 2, -1, FrameColour}});
    EXPECT_EQ(CurrentElement, -1);
    EXPECT_EQ(machine.blocksInUse, 1);
}

TEST_P(SingleColourElement, StaysAfterTheListIsLeft) {
    ASSERT_EQ(RunList(Choose() + Right), KeyRight);
    ExpectChosen();
    EXPECT_EQ(machine.blocksInUse, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, SingleColourElement,
    // On a monochrome display the bottom line starts as 07 and the list
    // shows the scheme's colour on row 25; a chosen colour is set directly.
    ::testing::Values(SingleColourCase{"TitleLine", false, 1, Right + Enter, 0x4F, BottomColour},
                      SingleColourCase{"TitleLineBlinking", false, 1, Right + " " + Enter, 0xCF, BottomColour},
                      SingleColourCase{"TitleLineCancelled", false, 1, Right + Esc, TitleColour, BottomColour},
                      SingleColourCase{"TitleLineOnMonochrome", true, 1, Right + Enter, 0x4F, 0x07},
                      SingleColourCase{"BottomLine", false, 2, Left + Enter, 0x2E, 0x2E},
                      SingleColourCase{"BottomLineBlinking", false, 2, "\t" + Enter, 0xAF, 0xAF},
                      SingleColourCase{"BottomLineCancelled", false, 2, Left + Esc, BottomColour, BottomColour},
                      SingleColourCase{"BottomLineOnMonochrome", true, 2, Left + Enter, 0x2E, 0x2E},
                      SingleColourCase{"BottomLineCancelledOnMonochrome", true, 2, Left + Esc, BottomColour, 0x07}),
    [](const ::testing::TestParamInfo<SingleColourCase>& test) { return std::string(test.param.name); });

}  // namespace
