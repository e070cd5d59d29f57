#include "samples/sample_window.h"

#include "screen/frames.h"
#include "screen/screen_model.h"
#include "screen/writers.h"

void WritePlacedTexts(std::span<const PlacedText> texts) {
    for (const PlacedText& text : texts) WriteFitted(text.column, text.row, GetText(text.number), text.cells);
}

void WriteFixedRows(std::span<const FixedRow> rows) {
    for (const FixedRow& row : rows) WriteGlyphs(row.column, row.row, row.text);
}

void DrawSampleWindow(uint8_t body, uint8_t header, TextNumber headerText) {
    SetAttribute(body);
    ClearBox(SampleLeft, SampleHeaderRow, 16, 46);
    WriteFitted(SampleLeft + 1, SampleHeaderRow, GetText(headerText), 44);
    PaintBox(SampleLeft, SampleHeaderRow, 1, 46, header);
    DrawFrame(SampleLeft, SampleHeaderRow + 1, 15, 45, DoubleFrame);
}
