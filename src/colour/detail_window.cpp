// The detail window of the module screen: a framed table of two cells.
#include "catalogue/text_lookup.h"
#include "catalogue/text_numbers.h"
#include "colour/live_preview.h"
#include "screen/frames.h"
#include "screen/placed_text.h"
#include "screen/screen_model.h"
#include "screen/writers.h"

namespace {

// Cut at the frame, or at the divider of column 42.
const PlacedText DetailTexts[] = {
    {102, 36, 11, DetailHeaderRoom}, {108, 36, 13, DetailLeftRoom},  {108, 36, 16, DetailLeftRoom},
    {109, 36, 14, DetailLeftRoom},   {109, 36, 17, DetailLeftRoom},  {110, 44, 13, DetailRightRoom},
    {111, 44, 14, DetailRightRoom},  {104, 44, 16, DetailRightRoom}, {112, 44, 17, DetailRightRoom},
};

}  // namespace

void DrawDetailWindow(uint8_t base, uint8_t right, uint8_t header) {
    SetAttribute(base);
    ClearBox(34, 10, 8, 43);
    DrawFrame(34, 10, 8, 43, DoubleFrame);
    DrawHorizontalLine(12, 34, 77, SingleLine);
    DrawHorizontalLine(15, 34, 77, SingleLine);
    DrawVerticalLine(42, 12, 18, SingleLine);
    WritePlacedTexts(DetailTexts);
    PaintBox(35, 11, 1, 42, header);
    PaintBox(35, 13, 1, 7, header);
    PaintBox(43, 13, 1, 34, right);
}
