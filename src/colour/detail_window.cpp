// The detail window of the module screen: a framed table of two cells.
#include "catalogue/text_lookup.h"
#include "colour/live_preview.h"
#include "screen/frames.h"
#include "screen/screen_model.h"
#include "screen/writers.h"

namespace {

struct PlacedText {
    TextNumber number;
    int column, row;
};

const PlacedText DetailTexts[] = {
    {102, 36, 11}, {108, 36, 13}, {108, 36, 16}, {109, 36, 14}, {109, 36, 17},
    {110, 44, 13}, {111, 44, 14}, {104, 44, 16}, {112, 44, 17},
};

}  // namespace

void DrawDetailWindow(uint8_t base, uint8_t right, uint8_t header) {
    SetAttribute(base);
    ClearBox(34, 10, 8, 43);
    DrawFrame(34, 10, 8, 43, DoubleFrame);
    DrawHorizontalLine(12, 34, 77, SingleLine);
    DrawHorizontalLine(15, 34, 77, SingleLine);
    DrawVerticalLine(42, 12, 18, SingleLine);
    for (const PlacedText& text : DetailTexts) WriteText(text.column, text.row, GetText(text.number));
    PaintBox(35, 11, 1, 42, header);
    PaintBox(35, 13, 1, 7, header);
    PaintBox(43, 13, 1, 34, right);
}
