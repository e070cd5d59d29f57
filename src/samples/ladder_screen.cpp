/*
 * Declares one element screen as data plus a drawing routine and hands both to RunElementScreen,
 * which runs the keys and keeps the working colours. The line table ties menu rows to item codes,
 * and the drawing routine turns the working colours into a network sample. Characters are written
 * first and coloured by RepaintItem afterwards, so a text has to be on the screen before its item
 * is repainted.
 */
#include "samples/ladder_screen.h"

#include "catalogue/text_numbers.h"
#include "colour/live_preview.h"
#include "samples/element_screen.h"
#include "samples/sample_window.h"
#include "screen/frames.h"
#include "screen/screen_save.h"
#include "screen/writers.h"

namespace {

constexpr int Element = 8;

// Rows 16 and 17 (items 16 and 17) edit group bytes 8 and 7, against their
// order.
const ElementScreenLine Lines[] = {
    {.label = 51, .action = ColourLine, .item = 1},
    {.label = 11, .action = ColourLine, .item = 2, .repaint = RepaintSample},
    {.label = 37, .action = ColourLine, .item = 11},
    {.label = 130, .action = ColourLine, .item = 12},
    {.label = 131, .action = ColourLine, .item = 13},
    {.label = 132, .action = ColourLine, .item = 14},
    {.label = 133, .action = ColourLine, .item = 15},
    {.label = 35, .action = ColourLine, .item = 16},
    {.label = 36, .action = ColourLine, .item = 17},
    {.label = 34, .action = ColourLine, .item = 18},
    {},
    {.label = 8, .action = BackLine},
};
// The row of the item 18 line: index 9 in Lines, and 9 + FirstMenuRow = 18. Inserting or removing
// a line above it means changing this number too.
constexpr int HighlightRow = 18;
// Clearing the highlight puts the body colour on its regions; these items are then painted again
// to get their own colours back.
const uint8_t HighlightRepaint[] = {11, 12, 13, 14, 15};

const FixedRow Network[] = {
    {35, 11, "▐───┬───] [───┬───┐"},
    {35, 12, "    │         │   │"},
    {35, 13, "    │         │   │  ┌────────┐"},
    {35, 14, "    └───] [───┘   │  │&       │"},
    {35, 15, "                  └──┤E1      │"},
    {35, 16, "        ─────────────┤E2    A1├─── "},
    {35, 17, "                     └────────┘"},
};

const PlacedText OperandLabels[] = {
    {110, 41, 10, OperandLabelRoom},
    {110, 35, 16, WireRowLabelRoom},
    {104, 70, 16, WireRowLabelRoom},
    {104, 41, 13, OperandLabelRoom},
};
const PlacedText Title{136, 45, 8, NetworkTitleRoom};
const PlacedText Comment{135, 45, 20, CommentBoxRoom};

// Items 16 and 17 are left out because DrawSample writes their texts later; 18 is left out because
// it shows only while the bar is on its line.
const uint8_t NetworkItems[] = {15, 11, 12, 13, 14};

void DrawSample() {
    // This clears the window, so it has to come before every other step of the drawing.
    DrawSampleWindow(ItemColour(Element, BodyItem), ItemColour(Element, HeaderItem), 134);
    WriteFixedRows(Network);
    WritePlacedTexts(OperandLabels);
    for (uint8_t item : NetworkItems) RepaintItem(Element, item);
    WritePlacedTexts({&Title, 1});
    RepaintItem(Element, 16);
    // The frame spans columns 35 to 76 and rows 19 to 21, which leaves row 20 for the comment
    // text.
    DrawFrame(35, 19, 2, 41, DoubleFrame);
    WritePlacedTexts({&Comment, 1});
    RepaintItem(Element, 17);
}

const ElementScreen LadderScreen{
    .slotName = LadderSlot,
    .element = Element,
    .lines = Lines,
    .drawSample = DrawSample,
    .highlightRow = HighlightRow,
    .highlightRepaint = HighlightRepaint,
};

}  // namespace

int RunLadderScreen() { return RunElementScreen(LadderScreen); }
