/*
 * Runs two element screens on one element and one working copy. The first has no standing sample:
 * a colour line shows a caption window in the working colour, opens the colour table and removes
 * the window again. Its row 12 starts the second screen, which draws four captions in a framed box
 * and changes the same working copy, so it has to run while the first is still open. Only the
 * first screen's leaving carries the colours of both into the scheme.
 */
#include "samples/online_screen.h"

#include <cstdint>

#include "catalogue/text_numbers.h"
#include "colour/colour_table.h"
#include "colour/live_preview.h"
#include "samples/element_screen.h"
#include "screen/frames.h"
#include "screen/screen_model.h"
#include "screen/screen_save.h"
#include "screen/writers.h"

namespace {

constexpr int Element = 5;
constexpr int WindowLeft = 35, WindowRight = 75;

const ElementScreenLine OnlineLines[] = {
    {.label = 51, .action = ColourLine, .item = 1, .caption = 38},
    {},
    {.label = 57, .action = ColourLine, .item = 2, .caption = 39},
    {.label = 58, .action = SubScreenLine, .subScreen = RunOnlineDetailScreen},
    {.label = 59, .action = ColourLine, .item = 3, .caption = 40},
    {.label = 62, .action = ColourLine, .item = 4, .caption = 40},
    {.label = 64, .action = ColourLine, .item = 5, .caption = 40},
    {.label = 75, .action = ColourLine, .item = 6, .caption = 40},
    {},
    {.label = 7, .action = BackLine},
};

// Row 9's colour table shows text 40, not its label.
const ElementScreenLine DetailLines[] = {
    {.label = 45, .action = ColourLine, .item = 7, .subtitle = 40},
    {},
    {.label = 42, .action = ColourLine, .item = 8},
    {.label = 43, .action = ColourLine, .item = 9},
    {.label = 44, .action = ColourLine, .item = 10},
    {},
    {.label = 7, .action = BackLine},
};

// The caption rows of the detail screen, by their item codes.
const uint8_t CaptionItems[] = {7, 8, 9, 10};
// Four consecutive texts, 45 to 48, stand on rows 7, 9, 11 and 13 in the order of CaptionItems.
constexpr TextNumber FirstCaption = 45;

// Centred as (38 - length) / 2 from the given column, truncating toward zero.
int CentredColumn(const char* text, int from) { return (CaptionRoom - TextCells(text)) / 2 + from; }

// The colour on its caption window while the colour table is open; the
// window goes again afterwards.
void ChooseOnCaption(const ElementScreenLine& line, const char* title) {
    // CurrentItem takes the item code, while the working copy is indexed by group byte; ItemByte
    // translates between the two.
    CurrentItem = line.item;
    int byte = ItemByte(Element, line.item);
    ShowCaptionWindow(GetText(line.caption));
    // Painted before the table opens, so that the caption shows the present colour while another
    // is being chosen.
    PaintItemColour(Element, line.item, WorkingColour(byte));
    int chosen = PickColour(title, GetText(line.label), WorkingColour(byte));
    // A negative result means that no colour was chosen, and the working copy keeps its byte.
    if (chosen >= 0) SetWorkingColour(byte, uint8_t(chosen));
    EraseCaptionWindow();
}

// Serves as the last step of the drawing and as the step after every Enter or Space, so the
// captions then match the working copy whatever the line did.
void RepaintCaptionRows() {
    for (uint8_t item : CaptionItems) RepaintItem(Element, item);
}

void DrawDetailSample() {
    SetAttribute(MenuColour);
    ClearBox(WindowLeft, 6, 8, 40);
    DrawFrame(WindowLeft, 6, 8, 40, SingleFrame);
    // The separators lie between the text rows: the frame covers rows 6 to 14, and lines on 8, 10
    // and 12 leave 7, 9, 11 and 13 free.
    for (int row : {8, 10, 12}) DrawHorizontalLine(row, WindowLeft, WindowRight, SingleLine);
    DrawShadow(WindowLeft, 6, 8, 40);
    for (int i = 0; i < 4; ++i) {
        const char* caption = GetText(TextNumber(FirstCaption + i));
        // A caption of 10 cells starts at (38 - 10) / 2 + 36 = 50. One that is too long gets a
        // start left of the box, and the two column limits keep it inside the frame.
        WriteInside(CentredColumn(caption, 36), 7 + 2 * i, caption, WindowLeft + 1, WindowRight - 1);
    }
    RepaintCaptionRows();
}

}  // namespace

void ShowCaptionWindow(const char* text) {
    SetAttribute(MenuColour);
    OpenWindow(WindowLeft, 6, 2, 40, SingleFrame);
    WriteInside(CentredColumn(text, 37), 7, text, WindowLeft + 1, WindowRight - 1);
}

void EraseCaptionWindow() {
    SetAttribute(ShadeColour);
    // Covers more than the frame: 43 cells from column 35 reach column 77, and row 9 lies below
    // the frame, so the shadow goes too.
    for (int row = 6; row <= 9; ++row) WriteRun(WindowLeft, row, DarkShade, 43);
}

namespace {

// colourLine replaces the runner's own colour steps, which is why ChooseOnCaption has to store the
// chosen colour itself.
const ElementScreen OnlineScreen{
    .slotName = OnlineSlot,
    .element = Element,
    .lines = OnlineLines,
    .colourLine = ChooseOnCaption,
};

// The slot name differs from the online screen's because that screen still holds its own saved
// screen while this one runs.
const ElementScreen DetailScreen{
    .slotName = OnlineDetailSlot,
    .element = Element,
    .title = 41,
    .lines = DetailLines,
    .home = ParentCopy,
    .drawSample = DrawDetailSample,
    .confirmed = RepaintCaptionRows,
};

}  // namespace

int RunOnlineScreen() { return RunElementScreen(OnlineScreen); }

int RunOnlineDetailScreen() { return RunElementScreen(DetailScreen); }
