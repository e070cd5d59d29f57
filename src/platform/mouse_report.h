// One mouse report as a machine reads it from its input.
#pragma once

// Mouse state after one report: the cell counted from 0 and the buttons
// held (bit 0 left, bit 1 right, bit 2 middle).
struct MouseReport {
    int column;
    int row;
    int buttons;
};
