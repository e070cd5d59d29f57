/*
 * Declares an element screen for RunElementScreen and draws its step chart. The line table links
 * menu rows to item codes, and DrawSample reads the working colours through ItemColour and
 * RepaintItem. The drawing works in layers: window, boxes and lines, then characters that replace
 * cells of those lines, then the item colours. A change in that order can hide a crossing or leave
 * a text uncoloured.
 */
#include "samples/sequence_chart_screen.h"

#include "catalogue/text_numbers.h"
#include "colour/live_preview.h"
#include "samples/element_screen.h"
#include "samples/sample_window.h"
#include "screen/frames.h"
#include "screen/screen_save.h"
#include "screen/writers.h"

namespace {

constexpr int Element = 7;

// Every colour but the header's draws the whole sample again.
const ElementScreenLine Lines[] = {
    {.label = 51, .action = ColourLine, .item = 1},
    {.label = 11, .action = ColourLine, .item = 2, .repaint = RepaintSample},
    {.label = 152, .action = ColourLine, .item = 3, .repaint = RepaintSample},
    {.label = 35, .action = ColourLine, .item = 4, .repaint = RepaintSample},
    {.label = 36, .action = ColourLine, .item = 5, .repaint = RepaintSample},
    {.label = 150, .action = ColourLine, .item = 6, .repaint = RepaintSample},
    {},
    {.label = 8, .action = BackLine},
};

const FixedRow StepNumbers[] = {{39, 10, "001"}, {39, 16, "002"}};
const FixedRow FirstCrossing[] = {{40, 13, "┼"}, {36, 13, "001"}};
const FixedRow SecondCrossing[] = {{47, 13, "002"}, {51, 13, "┼"}};
// The corners and the arrow of the side branch; the straight pieces between them come from the
// line calls in DrawSample.
const FixedRow Branch[] = {{51, 12, "┐"}, {51, 15, "└──┐"}, {54, 16, "│"}, {50, 17, "<───┘"}};
const PlacedText JumpMark{153, 49, 16, JumpMarkRoom};
const PlacedText Title{136, 45, 8, NetworkTitleRoom};
const PlacedText Comment{135, 45, 20, CommentBoxRoom};
const FixedRow OtherStep{66, 12, "000"};
const PlacedText JumpLabel{150, 61, 15, JumpLabelRoom};

void DrawSample() {
    // The header and body colours enter only here; the other four items are painted by the
    // RepaintItem calls below.
    DrawSampleWindow(ItemColour(Element, BodyItem), ItemColour(Element, HeaderItem), 151);
    DrawFrame(37, 9, 2, 6, DoubleFrame);
    DrawFrame(37, 15, 2, 6, SingleFrame);
    WriteFixedRows(StepNumbers);
    // The line runs down column 40 from row 11 to row 15; the crossing on row 13 is written
    // afterwards because it replaces a cell of this line.
    DrawVerticalLine(40, 11, 15, SingleLine);
    WriteFixedRows(FirstCrossing);
    // Ends in column 50, one short of the corner in column 51, from where the next line goes down
    // through rows 13 and 14.
    DrawHorizontalLine(12, 40, 50, SingleLine);
    DrawVerticalLine(51, 13, 14, SingleLine);
    WriteFixedRows(SecondCrossing);
    WriteFixedRows(Branch);
    WritePlacedTexts({&JumpMark, 1});
    // Colours the jump mark and the chart parts just drawn, so it must follow them.
    RepaintItem(Element, 3);
    WritePlacedTexts({&Title, 1});
    RepaintItem(Element, 4);
    DrawFrame(35, 19, 2, 41, DoubleFrame);
    WritePlacedTexts({&Comment, 1});
    RepaintItem(Element, 5);
    DrawFrame(64, 11, 2, 6, DoubleFrame);
    WriteFixedRows({&OtherStep, 1});
    RepaintItem(Element, 6);
    WritePlacedTexts({&JumpLabel, 1});
}

// There is no highlight row: each item's regions are painted in the drawing itself.
const ElementScreen SequenceChartScreen{
    .slotName = SequenceChartSlot,
    .element = Element,
    .lines = Lines,
    .drawSample = DrawSample,
};

}  // namespace

int RunSequenceChartScreen() { return RunElementScreen(SequenceChartScreen); }
