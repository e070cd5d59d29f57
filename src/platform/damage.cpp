/*
 * Compares video memory with a copy of the image last shown, cell by cell. Changed merges the
 * column ranges Row finds into one rectangle, and Shown updates the copy.
 */
#include "platform/damage.h"

#include <cstring>

ColumnRange FrameDiff::Row(const uint8_t* video, int row) const {
    if (!valid) return {0, ScreenColumns - 1};
    const uint8_t* now = video + row * ScreenColumns * 2;
    const uint8_t* was = shown + row * ScreenColumns * 2;
    if (std::memcmp(now, was, ScreenColumns * 2) == 0) return {};
    ColumnRange range{0, ScreenColumns - 1};
    // Neither loop needs a bound: memcmp has found a difference, so both stop at a differing cell.
    while (now[2 * range.first] == was[2 * range.first] && now[2 * range.first + 1] == was[2 * range.first + 1])
        ++range.first;
    while (now[2 * range.last] == was[2 * range.last] && now[2 * range.last + 1] == was[2 * range.last + 1])
        --range.last;
    return range;
}

bool FrameDiff::Changed(const uint8_t* video, CellRect* rect) const {
    // A bottom of -1 means no change yet. Changes at row 2, column 10 and row 5, column 3 give
    // rows 2 to 5, columns 3 to 10.
    CellRect changed{ScreenRows, ScreenColumns, -1, -1};
    for (int row = 0; row < ScreenRows; ++row) {
        ColumnRange range = Row(video, row);
        if (range.Empty()) continue;
        if (changed.bottom < 0) changed.top = row;
        changed.bottom = row;
        if (range.first < changed.left) changed.left = range.first;
        if (range.last > changed.right) changed.right = range.last;
    }
    if (changed.bottom < 0) return false;
    *rect = changed;
    return true;
}

void FrameDiff::Shown(const uint8_t* video) {
    valid = true;
    // memcpy must not get overlapping memory, and Image hands out this very array.
    if (video != shown) std::memcpy(shown, video, sizeof shown);
}
