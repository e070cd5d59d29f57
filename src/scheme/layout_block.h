// The layout block: listing layout records kept in the scheme.
#pragma once

#include <cstdint>

// The statement-list colours C0..C9, as the statement-list screen holds
// them, and the width of the kind-6 columns.
extern uint8_t StatementColours[10];
extern uint8_t LayoutColumnWidth;

// The whole block with its built-in values, in the current statement-list
// colours; the kind-6 columns are 8 wide whatever LayoutColumnWidth says.
void BuildDefaultLayout();
// Applies StatementColours and LayoutColumnWidth to the block.
void RefreshLayoutColours();

// Little-endian words inside a byte table.
uint16_t GetWord(const uint8_t* at);
void PutWord(uint8_t* at, uint16_t value);
