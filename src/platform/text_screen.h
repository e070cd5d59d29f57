// The PC's text screen as its video memory holds it: 80 x 25 cells, row by
// row from the top left, each a character byte and then an attribute byte.
#pragma once

#include <cstdint>

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;
constexpr int ScreenCells = ScreenColumns * ScreenRows;
// The whole screen in video memory: 4000 bytes.
constexpr int VideoMemoryBytes = ScreenCells * 2;

// The backdrop and the shadows of windows: dark shade cells, light grey on
// black.
constexpr uint8_t DarkShade = 0xB2;
constexpr uint8_t ShadeColour = 0x07;
