#include "platform/mouse_driver.h"

void MouseDriver::Report(const MouseReport& report) {
    if (!located && positioned) {
        anchorColumn = report.column;
        anchorRow = report.row;
    }
    located = true;
    column = report.column;
    row = report.row;
    buttons = report.buttons;
}

void MouseDriver::SetPosition(int x, int y) {
    positioned = true;
    anchorColumn = column;
    anchorRow = row;
    anchorX = x;
    anchorY = y;
}

void MouseDriver::Reset() {
    SetPosition(column * UnitsPerCell, row * UnitsPerCell);
    positioned = false;
}
