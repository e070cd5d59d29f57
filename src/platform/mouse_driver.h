// The mouse driver's view of the mouse reports: a position in
// driver units, 8 per cell in each direction as in 80 x 25 text mode, and
// the buttons held.
#pragma once

#include "platform/mouse_report.h"

class MouseDriver {
public:
    static constexpr int UnitsPerCell = 8;

    // A first report after the program has set the position only tells
    // where the pointer is: it moves nothing.
    void Report(const MouseReport& report);
    // The driver's position becomes (x, y) on the cell of the latest report,
    // so that motion from there on is counted from it.
    void SetPosition(int x, int y);
    // The position of the cell itself; buttons as last reported.
    void Reset();
    int X() const { return anchorX + (column - anchorColumn) * UnitsPerCell; }
    int Y() const { return anchorY + (row - anchorRow) * UnitsPerCell; }
    int Buttons() const { return buttons; }

private:
    bool located = false;     // a report has told where the pointer is
    bool positioned = false;  // the program has set the position
    int column = 0, row = 0, buttons = 0;
    int anchorColumn = 0, anchorRow = 0, anchorX = 0, anchorY = 0;
};
