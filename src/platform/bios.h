// BIOS services: video mode and cursor, video memory, key look-ahead.
#pragma once

#include <cstdint>

struct BiosRegisters {
    uint8_t ah = 0, al = 0, bh = 0, bl = 0, ch = 0, cl = 0, dh = 0, dl = 0;
};

// Video service: 0Fh get mode (al mode, ah columns, bh page), 02h set
// cursor (bh page, dh row, dl column, counted from 0).
void BiosVideoService(BiosRegisters& registers);

// The text-mode video memory at a segment (B800h colour, B000h monochrome).
uint8_t* BiosVideoMemory(uint16_t segment);

// Keyboard look-ahead: non-zero when a key waits.
int BiosKeyWaiting();

// Give up the time slice until there may be new input.
void BiosIdle();

// Whether the last image stays on view when the program has ended.
void BiosKeepScreenOnExit(bool keep);
