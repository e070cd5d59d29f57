/*
 * Compares the attribute bytes of an 80 by 25 text image with a window's frame and shadow, then,
 * given an earlier image, with what surrounded them. Characters are not compared. Cells off the
 * screen are skipped, so a box may cross an edge. Mismatches are non-fatal, so one call reports
 * every wrong cell.
 */
#include "support/window_checks.h"

#include <gtest/gtest.h>

namespace {

// Positions count from 1, and the attribute follows its character: column 3, row 2 reads byte 160
// + 4 + 1 = 165.
int AttributeAt(const uint8_t* image, int column, int row) { return image[(row - 1) * 160 + (column - 1) * 2 + 1]; }

bool OnScreen(int column, int row) { return column >= 1 && column <= 80 && row >= 1 && row <= 25; }

}  // namespace

void ExpectWindow(const uint8_t* video, const WindowBox& box, uint8_t attribute, const uint8_t* under) {
    // Both ends are inclusive: width 10 spans 11 columns.
    const int left = box.column, top = box.row, right = box.column + box.width, bottom = box.row + box.height;
    auto expect = [&](int column, int row, int wanted, const char* what) {
        if (!OnScreen(column, row)) return;
        EXPECT_EQ(AttributeAt(video, column, row), wanted) << what << " at column " << column << ", row " << row;
    };
    for (int column = left; column <= right; ++column) {
        expect(column, top, attribute, "frame");
        expect(column, bottom, attribute, "frame");
    }
    for (int row = top; row <= bottom; ++row) {
        expect(left, row, attribute, "frame");
        expect(right, row, attribute, "frame");
    }
    for (int row = top + 1; row <= bottom + 1; ++row)
        for (int column = right + 1; column <= right + 2; ++column) expect(column, row, attribute, "shadow");
    for (int column = left + 2; column <= right; ++column) expect(column, bottom + 1, attribute, "shadow");
    if (!under) return;
    auto kept = [&](int column, int row) {
        // Tested before the call, because AttributeAt reads under while the arguments are
        // evaluated, ahead of expect's own test.
        if (OnScreen(column, row)) expect(column, row, AttributeAt(under, column, row), "outside the window");
    };
    for (int column = right + 1; column <= right + 2; ++column) kept(column, top);
    for (int column = left; column <= left + 1; ++column) kept(column, bottom + 1);
    for (int column = left - 1; column <= right + 3; ++column) {
        kept(column, top - 1);
        kept(column, bottom + 2);
    }
    for (int row = top; row <= bottom + 1; ++row) {
        kept(left - 1, row);
        kept(right + 3, row);
    }
}
