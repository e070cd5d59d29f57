// What of the video memory goes to the console, and in which form: the
// rectangle of cells that changed since the last frame (FrameDiff), each as
// a glyph and a console attribute. Pure, for the console machine and its
// tests.
#pragma once

#include <cstdint>

#include "platform/damage.h"

struct ConsoleCell {
    char16_t glyph;
    uint16_t attributes;
};

// The console attribute of a PC attribute byte. The bits are the same:
// foreground blue, green, red, intensity, then the background's; bit 7,
// blink on the PC, is the console's bright background.
constexpr uint16_t ConsoleAttribute(uint8_t attribute) { return attribute; }

// The glyphs and attributes of the cells of rect, row by row, into cells
// (rect.Width() * rect.Height() of them).
void ConsoleCells(const uint8_t* video, const CellRect& rect, ConsoleCell* cells);
