#include "elements/module_screen.h"

#include "catalogue/text_numbers.h"
#include "colour/live_preview.h"
#include "samples/element_screen.h"
#include "samples/sample_window.h"
#include "screen/frames.h"
#include "screen/screen_save.h"
#include "screen/writers.h"

namespace {

constexpr int Element = 10;
constexpr int DetailRow = 16;
constexpr TextNumber DetailTitle = 118;

const ElementScreenLine ModuleLines[] = {
    {.label = 51, .action = ColourLine, .item = 1},
    {.label = 11, .action = ColourLine, .item = 2, .repaint = RepaintSample},
    {.label = 113, .action = ColourLine, .item = 3},
    {.label = 114, .action = ColourLine, .item = 4},
    {.label = 115, .action = ColourLine, .item = 5},
    {.label = 116, .action = ColourLine, .item = 6},
    {.label = 117, .action = ColourLine, .item = 7},
    {.label = DetailTitle, .action = SubScreenLine, .subScreen = RunDetailColourScreen},
    {},
    {.label = 8, .action = BackLine},
};

const ElementScreenLine DetailLines[] = {
    {.label = 11, .action = ColourLine, .item = 8},
    {.label = 12, .action = ColourLine, .item = 9},
    {.label = 10, .action = ColourLine, .item = 10},
    {},
    {.label = 7, .action = BackLine},
};

// Rows 9, 13 and 19 start on the frame's left edge and end on its right
// one, joining the grid lines to it.
const FixedRow Table[] = {
    {34, 8, "                                            "},
    {33, 9, "╟────────────────┬───────────────────────────╢"},
    {34, 10, "                │                           "},
    {34, 11, "                │                  1        "},
    {34, 12, "                │1│2│3│4│5│6│7│8│9│0│1│2│3│4"},
    {33, 13, "╟────────────────┼▀┼▀┼▀┼▀┼▀┼▀┼─┼─┼─┼─┼─┼─┼─┼─╢"},
    {34, 14, "                │*│ │*│ │*│*│ │ │ │ │ │ │ │ "},
    {34, 15, "                │ │*│ │ │ │ │ │ │ │ │ │ │ │ "},
    {34, 16, "                │*│*│*│ │*│*│ │ │ │ │ │ │ │ "},
    {34, 17, "                │ │ │ │*│ │ │ │ │ │ │ │ │ │ "},
    {34, 18, "                │ │*│ │ │ │ │ │ │ │ │ │ │ │ "},
    {33, 19, "╟────────────────┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─╢"},
};
const FixedRow HeaderBlank{34, 6, "                                            "};

// Labels end before the "│" of column 50; the rest reach the frame.
const PlacedText Texts[] = {
    {100, 51, 6, ModuleHeaderRoom}, {101, 35, 8, ModuleRowRoom},    {102, 35, 10, ModuleLabelRoom},
    {103, 53, 10, ModuleTypeRoom},  {104, 35, 14, ModuleLabelRoom}, {104, 35, 15, ModuleLabelRoom},
    {105, 35, 16, ModuleLabelRoom}, {104, 35, 17, ModuleLabelRoom}, {104, 35, 18, ModuleLabelRoom},
    {106, 35, 20, ModuleRowRoom},   {107, 35, 21, ModuleRowRoom},
};

// The colours the sample paints over its base colour, in order.
const uint8_t PaintedItems[] = {1, 3, 4, 5, 6, 7};

void ClearSample() {
    SetAttribute(ItemColour(Element, BodyItem));
    ClearBox(33, 6, 16, 46);
}

void DrawDetailFromCopy() {
    DrawDetailWindow(ItemColour(Element, DetailBaseItem), ItemColour(Element, DetailRightItem),
                     ItemColour(Element, DetailHeaderItem));
}

// The detail window is on screen exactly while the bar rests on its line.
void ShowDetailWindow(int cursorRow, int previousRow) {
    if (cursorRow == DetailRow) DrawDetailFromCopy();
    if (previousRow == DetailRow) DrawModuleSample();
}

int CloseDetailScreen() {
    DrawDetailFromCopy();
    return 0;
}

}  // namespace

// Rows 20 and 21 hold only texts: they are cleared first, so that a new
// base colour reaches every cell of them.
void DrawModuleSample() {
    SetAttribute(ItemColour(Element, BodyItem));
    WriteFixedRows({&HeaderBlank, 1});
    DrawFrame(33, 7, 15, 45, DoubleFrame);
    WriteFixedRows(Table);
    ClearBox(34, 20, 2, 44);
    WritePlacedTexts(Texts);
    for (uint8_t item : PaintedItems) RepaintItem(Element, item);
}

namespace {

const ElementScreen ModuleScreen{
    .slotName = ModuleSlot,
    .element = Element,
    .lines = ModuleLines,
    .opening = ClearSample,
    .drawSample = DrawModuleSample,
    .barMoved = ShowDetailWindow,
};

const ElementScreen DetailScreen{
    .slotName = ModuleDetailSlot,
    .element = Element,
    .title = DetailTitle,
    .lines = DetailLines,
    .home = ParentCopy,
    .repaintOnlyWhenChosen = true,
    .closing = CloseDetailScreen,
};

}  // namespace

int RunModuleScreen() { return RunElementScreen(ModuleScreen); }

int RunDetailColourScreen() { return RunElementScreen(DetailScreen); }
