// The layout block: listing layout records kept in the scheme.
#pragma once

#include <cstdint>

#include "scheme/scheme_layout.h"

// The statement-list colours C0..C9, as the statement-list screen holds
// them, and the width of the kind-6 columns (0..250 once edited; the block
// holds it in a byte).
extern uint8_t StatementColours[10];
extern uint16_t LayoutColumnWidth;
// Where the statement-list screen takes the width from on entry: the width
// of the kind-6 record of column table 2 (slot 4).
constexpr int LayoutColumnWidthAt = ColumnSlotAt(1, 4) + RecordWidthAt;

// The whole block with its built-in values, in the current statement-list
// colours; the kind-6 columns are 8 wide whatever LayoutColumnWidth says.
void BuildDefaultLayout();
// Applies StatementColours and LayoutColumnWidth to the block.
void RefreshLayoutColours();
