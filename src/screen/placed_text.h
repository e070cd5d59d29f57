// Texts at fixed places of a drawing: catalogue texts cut to the room their
// window gives them, and fixed rows of the program's own.
#pragma once

#include <cstdint>
#include <span>

#include "catalogue/text_lookup.h"

// A catalogue text at (column, row) with room for cells characters: a
// longer text is cut there, so that it stays inside its window.
struct PlacedText {
    TextNumber number;
    uint8_t column, row, cells;
};

// A fixed text of the program's own at (column, row), in UTF-8.
struct FixedRow {
    uint8_t column, row;
    const char* text;
};

void WritePlacedTexts(std::span<const PlacedText> texts);
void WriteFixedRows(std::span<const FixedRow> rows);
