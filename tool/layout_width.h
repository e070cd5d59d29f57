// The layout column width in a scheme file and the values of the layout
// block that follow from it, as the statement-list screen's refresh of the
// block (scheme/layout_block.h) writes them.
#pragma once

#include <cstdint>
#include <vector>

// The file offset of the width: where the statement-list screen reads it.
int LayoutColumnWidthOffset();

// Whether the byte at this file offset follows from the width (the kind-6
// widths and the columns after them, the width itself included).
bool FollowsFromWidth(int offset);

// The file as the refresh with that width leaves it, in *out (1326 bytes).
// Only the offsets that follow from the width are meant: the colours are
// the ones the refresh last had. Changes Scheme and the statement-list
// state; the caller decodes again what it needs.
void WithColumnWidth(const uint8_t* file, int width, uint8_t* out);
