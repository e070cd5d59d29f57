/*
 * Declares the listing's element screen and adds steps of its own around the colours. On opening,
 * the column width is taken from the layout block into LayoutColumnWidth; a special key edits it
 * there; closing calls RefreshLayoutColours once the colours are written back. The sample is drawn
 * in layers, with headings, listing and texts written before the items that colour them.
 */
#include "samples/statement_list_screen.h"

#include <cstdio>
#include <cstdlib>

#include "catalogue/text_numbers.h"
#include "colour/live_preview.h"
#include "input/field_editor.h"
#include "samples/element_screen.h"
#include "samples/sample_window.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "screen/frames.h"
#include "screen/screen_model.h"
#include "screen/screen_save.h"
#include "screen/writers.h"

namespace {

constexpr int Element = 9;
constexpr KeyCode WidthKey = 200;  // Alt with 2, 0, 0 on the keypad
constexpr uint16_t MaxWidth = 250;
constexpr int FieldOptions = 0x8080;
constexpr TextNumber BottomLineText = 9;

const ElementScreenLine Lines[] = {
    {.label = 51, .action = ColourLine, .item = 1},
    {.label = 11, .action = ColourLine, .item = 2},
    {.label = 170, .action = ColourLine, .item = 3},
    {.label = 171, .action = ColourLine, .item = 4},
    {.label = 37, .action = ColourLine, .item = 5},
    {.label = 131, .action = ColourLine, .item = 6},
    {.label = 132, .action = ColourLine, .item = 7},
    {.label = 36, .action = ColourLine, .item = 8},
    {.label = 35, .action = ColourLine, .item = 9},
    {.label = 34, .action = ColourLine, .item = 10},
    {},
    {.label = 8, .action = BackLine},
};
// Item 10 is at index 9 of Lines, and 9 + FirstMenuRow = 18; the two have to be changed together.
constexpr int HighlightRow = 18;
const uint8_t HighlightRepaint[] = {5, 4};

const FixedRow Listing[] = {
    {34, 11, " 00000 00000  ;"},     {34, 12, "       00001"},        {34, 13, "       00002"},
    {34, 14, "       00003"},        {34, 15, " 00001 00004  $ &"},   {34, 16, "       00005  ─┤ E1"},
    {34, 17, "       00006  ─┤ E2"}, {34, 18, "       00007   ├─A1"}, {34, 19, "       00008"},
    {34, 20, "       00009  ;"},
};

// The order matters: DrawSample writes the first four, the headings on row 8, separately from the
// rest.
const PlacedText Texts[] = {
    {160, 36, 8, NetworkHeadingRoom}, {161, 42, 8, NetworkHeadingRoom}, {162, 48, 8, StatementHeadingRoom},
    {163, 68, 8, CommentColumnRoom},  {36, 49, 11, SemicolonTextRoom},  {164, 48, 12, OperationRoom},
    {165, 56, 12, OperandRoom},       {166, 68, 12, CommentColumnRoom}, {167, 48, 13, OperationRoom},
    {168, 56, 13, OperandRoom},       {169, 68, 13, CommentColumnRoom}, {35, 49, 20, SemicolonTextRoom},
};

// The regions the drawing paints, in its order; 10 is highlight-only.
const uint8_t PaintedItems[] = {8, 9, 5, 6, 7, 4};

void DrawSample() {
    DrawSampleWindow(ItemColour(Element, BodyItem), ItemColour(Element, HeaderItem), 134);
    DrawHorizontalLine(9, 33, 78, DoubleLine);
    WritePlacedTexts(std::span(Texts).first(4));
    RepaintItem(Element, 3);
    // The listing goes under the texts: its semicolon on row 11 falls in column 48, and the text
    // placed there starts in column 49.
    WriteFixedRows(Listing);
    WritePlacedTexts(std::span(Texts).subspan(4));
    for (uint8_t item : PaintedItems) RepaintItem(Element, item);
}

// Runs before the sample is drawn, so an edit starts from the scheme's width and not from one left
// by an earlier visit.
void LoadWidth() { LayoutColumnWidth = Scheme.LayoutBlock[LayoutColumnWidthAt]; }

// The width is asked for again until it lies in 0..250; Esc keeps the
// value stored last.
bool EditWidth(KeyCode key) {
    // False hands the key back to the runner as not taken.
    if (key != WidthKey) return false;
    // The field is edited on the last screen row, so the bottom line is cleared here and written
    // again after the loop.
    ClearRows(ScreenRows, ScreenRows);
    do {
        char field[8];
        std::snprintf(field, sizeof field, "%d", int(LayoutColumnWidth));
        // The number is stored first and tested afterwards: 300 is kept, fails the limit of 250,
        // and the field opens again showing 300.
        if (EditFieldAt(1, ScreenRows, field, 3, FieldOptions) != KeyEsc)
            LayoutColumnWidth = uint16_t(std::atoi(field));
    } while (LayoutColumnWidth > MaxWidth);
    ShowBottomLine(GetText(BottomLineText));
    return true;
}

// Returns 0 because the closing step's result becomes the result of the screen.
int RefreshLayout() {
    RefreshLayoutColours();
    return 0;
}

// With this home the working copy is the program-wide set of colours.
const ElementScreen StatementListScreen{
    .slotName = StatementListSlot,
    .element = Element,
    .lines = Lines,
    .home = StatementListColours,
    .opening = LoadWidth,
    .drawSample = DrawSample,
    .highlightRow = HighlightRow,
    .highlightRepaint = HighlightRepaint,
    .extraKey = EditWidth,
    .closing = RefreshLayout,
};

}  // namespace

int RunStatementListScreen() { return RunElementScreen(StatementListScreen); }
