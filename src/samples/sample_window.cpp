/*
 * Draws the empty sample window on which several element screens build, header row first and frame
 * last.
 */
#include "samples/sample_window.h"

#include "catalogue/text_numbers.h"
#include "screen/frames.h"
#include "screen/screen_model.h"
#include "screen/writers.h"

void DrawSampleWindow(uint8_t body, uint8_t header, TextNumber headerText) {
    SetAttribute(body);
    ClearBox(SampleLeft, SampleHeaderRow, 16, 46);
    WriteFitted(SampleLeft + 1, SampleHeaderRow, GetText(headerText), SampleHeaderRoom);
    // Painted after the text, which was written in the body colour.
    PaintBox(SampleLeft, SampleHeaderRow, 1, 46, header);
    // The frame takes distances, not cell counts: 33 + 45 = 78 is its right column.
    DrawFrame(SampleLeft, SampleHeaderRow + 1, 15, 45, DoubleFrame);
}
