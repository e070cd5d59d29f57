#include "elements/three_colour_screen.h"

#include <algorithm>
#include <iterator>

#include "catalogue/text_lookup.h"
#include "colour/live_preview.h"
#include "samples/element_screen.h"
#include "scheme/element_names.h"
#include "screen/frames.h"
#include "screen/screen_model.h"
#include "screen/screen_save.h"
#include "screen/writers.h"

namespace {

// Element 13 names its accent line and its accent text differently.
constexpr int MarkedBlockElement = 13;
constexpr TextNumber MarkedBlockLabel = 34;
constexpr TextNumber AccentLabel = 12;

// Every choice draws the whole window again.
const ElementScreenLine Lines[] = {
    {11, ColourLine, 1, 0, RepaintSample, 11},
    {10, ColourLine, 2, 2, RepaintSample, 10},
    {AccentLabel, ColourLine, 3, 1, RepaintSample, AccentLabel},
    {0, BlankLine},
    {8, BackLine},
};
constexpr int AccentLine = 2;

// The window's texts are centred over columns 36 to 75.
constexpr int InsideLeft = 36, InsideRight = 75;

void WriteCentred(int row, const char* text) {
    int column = InsideLeft + (40 - TextCells(text)) / 2;
    WriteInside(column, row, text, InsideLeft, InsideRight);
}

void ClearWindow() { ClearBox(35, 6, 8, 41); }

void DrawSample() {
    int element = CurrentElement;
    UseNormalColour();
    PaintItemColour(element, 1, NormalColour);  // frame, window and divider
    UseNormalColour();
    WriteCentred(7, ElementNames[element]);
    WriteCentred(10, GetText(14));
    WriteCentred(12, GetText(element == MarkedBlockElement ? 15 : 13));
    RepaintItem(element, 2);
    PaintBox(InsideLeft, 10, 1, 40, NormalColour);
    RepaintItem(element, 3);
}

}  // namespace

int RunThreeColourScreen(int element) {
    ElementScreenLine lines[std::size(Lines)];
    std::copy(std::begin(Lines), std::end(Lines), lines);
    if (element == MarkedBlockElement) lines[AccentLine].label = MarkedBlockLabel;

    ElementScreen screen{ThreeColourSlot, element, 3, 0, lines, UiColours};
    screen.opening = ClearWindow;
    screen.drawSample = DrawSample;
    return RunElementScreen(screen);
}
