// What the sample drawings share: the standard sample window and its
// geometry.
#pragma once

#include <cstdint>
#include <span>

#include "catalogue/text_lookup.h"
#include "screen/placed_text.h"

// The header row and the framed body of the statement-list, ladder and
// sequence-chart samples (the module sample has the same geometry).
constexpr int SampleLeft = 33, SampleRight = 78;
constexpr int SampleHeaderRow = 6;

// Columns 33-78 of rows 6-21 cleared in body, the header text at column 34
// of row 6 (44 cells) and the header row painted in header, then a double
// frame from column 33, row 7 to column 78, row 22 in body.
void DrawSampleWindow(uint8_t body, uint8_t header, TextNumber headerText);
