/*
 * Turns mouse reports into a state to be polled. The position follows the latest report, counted
 * in cells from an anchor, while button changes queue in a ring. Each NextButtons call moves the
 * ring on by one, so polling must keep calling it.
 */
#include "platform/mouse_driver.h"

void MouseDriver::Report(const MouseReport& report) {
    if (!located && positioned) {
        // The anchor cell moves along with the first report, so X and Y still give the position
        // that was set.
        anchorColumn = report.column;
        anchorRow = report.row;
    }
    located = true;
    column = report.column;
    row = report.row;
    if (report.buttons == LatestButtons()) return;
    if (waiting == 0 && !unpolled) {
        buttons = report.buttons;
        unpolled = true;
        return;
    }
    if (waiting == MaxChanges) --waiting;  // the newest change gives way
    // With the newest change dropped, the report may equal the one before it and needs no place.
    if (report.buttons == LatestButtons()) return;
    changes[(first + waiting) % MaxChanges] = report.buttons;
    ++waiting;
}

bool MouseDriver::NextButtons() {
    // A change handed out below counts as unpolled until the next call, so new ones queue behind
    // it.
    unpolled = waiting > 0;
    if (waiting == 0) return false;
    buttons = changes[first];
    first = (first + 1) % MaxChanges;
    --waiting;
    return true;
}

void MouseDriver::Forget() {
    waiting = 0;
    unpolled = false;
    located = false;
}

void MouseDriver::SetPosition(int x, int y) {
    positioned = true;
    anchorColumn = column;
    anchorRow = row;
    anchorX = x;
    anchorY = y;
}

void MouseDriver::Reset() {
    buttons = LatestButtons();
    waiting = 0;
    unpolled = false;
    SetPosition(column * UnitsPerCell, row * UnitsPerCell);
    positioned = false;
}
