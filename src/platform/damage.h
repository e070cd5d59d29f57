// What of the video memory changed since the image last shown: per row,
// the columns from the first changed cell to the last, and the rectangle
// around them all. The image counts as shown only once a driver says its
// cells are out; until then they stay in every later change.
#pragma once

#include <cstdint>

#include "platform/text_screen.h"

// Cells from (top, left) to (bottom, right), both included.
struct CellRect {
    int top = 0, left = 0, bottom = -1, right = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool operator==(const CellRect&) const = default;
};

// Columns first to last of one row, both included; empty when last < first.
struct ColumnRange {
    int first = 0, last = -1;
    bool Empty() const { return last < first; }
};

class FrameDiff {
public:
    // The columns of row whose cell in video differs from the one shown;
    // the whole row while nothing counts as shown.
    ColumnRange Row(const uint8_t* video, int row) const;
    // Whether video differs from what was last shown, and where: the
    // smallest rectangle holding every changed cell.
    bool Changed(const uint8_t* video, CellRect* rect) const;
    // The cells of video are out: they count as shown from now on.
    void Shown(const uint8_t* video);
    // Nothing counts as shown (a new, resized or lost screen).
    void Invalidate() { valid = false; }
    bool Valid() const { return valid; }
    // The image last shown; meaningful while Valid.
    const uint8_t* Image() const { return shown; }

private:
    uint8_t shown[VideoMemoryBytes] = {};
    bool valid = false;
};
