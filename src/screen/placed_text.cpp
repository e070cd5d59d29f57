/*
 * Hands each table entry to a cell writer in table order, so where two overlap the later one
 * stays.
 */
#include "screen/placed_text.h"

#include "screen/writers.h"

void WritePlacedTexts(std::span<const PlacedText> texts) {
    for (const PlacedText& text : texts) WriteFitted(text.column, text.row, GetText(text.number), text.cells);
}

void WriteFixedRows(std::span<const FixedRow> rows) {
    for (const FixedRow& row : rows) WriteGlyphs(row.column, row.row, row.text);
}
