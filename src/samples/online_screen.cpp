#include "samples/online_screen.h"

#include <cstdint>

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
constexpr uint8_t Backdrop = 0xB2;
constexpr uint8_t BackdropColour = 0x07;

const ElementScreenLine OnlineLines[] = {
    {51, ColourLine, 1, 0, RepaintRegions, 0, 38},
    {0, BlankLine},
    {57, ColourLine, 2, 1, RepaintRegions, 0, 39},
    {58, SubScreenLine, 0, 0, RepaintRegions, 0, 0, RunOnlineDetailScreen},
    {59, ColourLine, 3, 2, RepaintRegions, 0, 40},
    {62, ColourLine, 4, 3, RepaintRegions, 0, 40},
    {64, ColourLine, 5, 4, RepaintRegions, 0, 40},
    {75, ColourLine, 6, 5, RepaintRegions, 0, 40},
    {0, BlankLine},
    {7, BackLine},
};

// Row 9's colour table shows text 40, not its label.
const ElementScreenLine DetailLines[] = {
    {45, ColourLine, 7, 6, RepaintRegions, 40},
    {0, BlankLine},
    {42, ColourLine, 8, 7},
    {43, ColourLine, 9, 8},
    {44, ColourLine, 10, 9},
    {0, BlankLine},
    {7, BackLine},
};

// The caption rows of the detail screen, by their item codes.
const uint8_t CaptionItems[] = {7, 8, 9, 10};
constexpr TextNumber FirstCaption = 45;

// Centred as (38 - length) / 2 from the given column, truncating toward zero.
int CentredColumn(const char* text, int from) { return (38 - TextCells(text)) / 2 + from; }

// The colour on its caption window while the colour table is open; the
// window goes again afterwards.
void ChooseOnCaption(const ElementScreenLine& line, const char* title) {
    CurrentItem = line.item;
    ShowCaptionWindow(GetText(line.caption));
    PaintItemColour(Element, line.item, WorkingColour(line.byte));
    int chosen = PickColour(title, GetText(line.label), WorkingColour(line.byte));
    if (chosen >= 0) SetWorkingColour(line.byte, uint8_t(chosen));
    EraseCaptionWindow();
}

void RepaintCaptionRows() {
    for (uint8_t item : CaptionItems) RepaintItem(Element, item);
}

void DrawDetailSample() {
    SetAttribute(MenuColour);
    ClearBox(WindowLeft, 6, 8, 40);
    DrawFrame(WindowLeft, 6, 8, 40, SingleFrame);
    for (int row : {8, 10, 12}) DrawHorizontalLine(row, WindowLeft, WindowRight, SingleLine);
    DrawShadow(WindowLeft, 6, 8, 40);
    for (int i = 0; i < 4; ++i) {
        const char* caption = GetText(TextNumber(FirstCaption + i));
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
    SetAttribute(BackdropColour);
    for (int row = 6; row <= 9; ++row) WriteRun(WindowLeft, row, Backdrop, 43);
}

int RunOnlineScreen() {
    ElementScreen screen{OnlineSlot, Element, 10, 0, OnlineLines};
    screen.colourLine = ChooseOnCaption;
    return RunElementScreen(screen);
}

int RunOnlineDetailScreen() {
    ElementScreen screen{OnlineDetailSlot, Element, 0, 41, DetailLines, ParentCopy};
    screen.drawSample = DrawDetailSample;
    screen.confirmed = RepaintCaptionRows;
    return RunElementScreen(screen);
}
