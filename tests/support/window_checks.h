// The check of a window as OpenWindow (screen/frames.h) draws it, shared by
// the tests of every screen that opens one: its frame and its shadow in the
// window's attribute, and the screen around them as it was.
#pragma once

#include <cstdint>

// A window by OpenWindow's arguments: the frame runs from column, row to
// column + width, row + height.
struct WindowBox {
    int column, row, height, width;
};

// Checks, in the 4000-byte image video: every cell of the frame and of the
// shadow (two columns right of the frame from its second row on, one row
// below it from its third column on) in attribute, and, where under is
// given, the cells around them (the two right of the frame's top row, the
// two left of the shadow's bottom row, and the ring of cells outside the
// window and its shadow) with the attributes they have in under.
void ExpectWindow(const uint8_t* video, const WindowBox& box, uint8_t attribute, const uint8_t* under = nullptr);
