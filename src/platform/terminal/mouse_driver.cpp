/*
 * Keeps the latest mouse report and ties a position the caller sets to that report's cell.
 */
#include "platform/terminal/mouse_driver.h"

void MouseDriver::Report(const MouseReport& report) {
    column = report.column;
    row = report.row;
    buttons = report.buttons;
}

void MouseDriver::SetPosition(int x, int y) {
    anchorColumn = column;
    anchorRow = row;
    anchorX = x;
    anchorY = y;
}

// Anchors the current cell to its own coordinates, replacing any earlier offset.
void MouseDriver::Reset() { SetPosition(column * UnitsPerCell, row * UnitsPerCell); }
