/*
 * Describes one element screen as data, a table of lines plus two drawing functions, and hands it
 * to RunElementScreen, whose result is passed back unchanged. Element 13 differs in its accent
 * label and in one sample text. The sample takes its element from CurrentElement and not from the
 * argument, so the two must agree when the screen is run.
 */
#include "elements/three_colour_screen.h"

#include "catalogue/text_lookup.h"
#include "catalogue/text_numbers.h"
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

// Every choice draws the whole window again; the accent colour's table
// keeps text 12 as its subtitle under either label.
constexpr ElementScreenLine AccentLine(TextNumber label) {
    return {.label = label, .action = ColourLine, .item = 3, .repaint = RepaintSample, .subtitle = AccentLabel};
}

constexpr ElementScreenLine Lines[] = {
    {.label = 11, .action = ColourLine, .item = 1, .repaint = RepaintSample},
    {.label = 10, .action = ColourLine, .item = 2, .repaint = RepaintSample},
    AccentLine(AccentLabel),
    {},
    {.label = 8, .action = BackLine},
};

// Copies entries of Lines by index, so an entry inserted or moved there must be followed here.
constexpr ElementScreenLine MarkedBlockLines[] = {
    Lines[0], Lines[1], AccentLine(MarkedBlockLabel), Lines[3], Lines[4],
};

// The window's texts are centred over columns 36 to 75.
constexpr int InsideLeft = 36, InsideRight = 75;
static_assert(InsideRight - InsideLeft + 1 == SampleLineRoom);

// The odd cell of the spare room goes to the right: 11 cells in 40 leave 29, so the text starts at
// column 36 + 14 = 50. A text wider than the room gives a start before column 36, which is why
// both limits go to WriteInside.
void WriteCentred(int row, const char* text) {
    int column = InsideLeft + (SampleLineRoom - TextCells(text)) / 2;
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
    // Row 10 goes back to NormalColour after item 2 and before item 3, so where they overlap the
    // later paint wins.
    PaintBox(InsideLeft, 10, 1, 40, NormalColour);
    RepaintItem(element, 3);
}

}  // namespace

int RunThreeColourScreen(int element) {
    // Both tables have five entries, so the conditional keeps the array type; with unequal lengths
    // it would decay to a pointer.
    const ElementScreen screen{
        .slotName = ThreeColourSlot,
        .element = element,
        .lines = element == MarkedBlockElement ? MarkedBlockLines : Lines,
        .home = UiColours,
        .opening = ClearWindow,
        .drawSample = DrawSample,
    };
    return RunElementScreen(screen);
}
