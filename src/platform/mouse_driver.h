// The mouse driver's view of the mouse reports: a position in
// driver units, 8 per cell in each direction as in 80 x 25 text mode, and
// the buttons held. Button changes are kept in order and handed out one at
// a time, so that a press and a release that arrive together are both seen;
// the position is always the latest one.
#pragma once

#include "platform/mouse_report.h"

class MouseDriver {
public:
    static constexpr int UnitsPerCell = 8;
    // Button changes kept for later; when more arrive, the last kept one
    // becomes the newest state (the buttons always end as reported).
    static constexpr int MaxChanges = 16;

    // A first report after the program has set the position only tells
    // where the pointer is: it moves nothing. A change of the buttons is
    // their state at once when the program has polled the state before it
    // (NextButtons has been called since); otherwise it waits its turn.
    void Report(const MouseReport& report);
    // Called when the program has polled the state and waits: the next
    // waiting button change becomes the state; false when none waits.
    bool NextButtons();
    // The waiting button changes are dropped, and the next report only
    // tells where the pointer is (nothing of what went before it counts).
    void Forget();
    // The driver's position becomes (x, y) on the cell of the latest report,
    // so that motion from there on is counted from it.
    void SetPosition(int x, int y);
    // The position of the cell itself; the buttons as last reported, with
    // no change waiting.
    void Reset();
    int X() const { return anchorX + (column - anchorColumn) * UnitsPerCell; }
    int Y() const { return anchorY + (row - anchorRow) * UnitsPerCell; }
    int Buttons() const { return buttons; }

private:
    int LatestButtons() const { return waiting > 0 ? changes[(first + waiting - 1) % MaxChanges] : buttons; }

    bool located = false;     // a report has told where the pointer is
    bool positioned = false;  // the program has set the position
    int column = 0, row = 0, buttons = 0;
    int anchorColumn = 0, anchorRow = 0, anchorX = 0, anchorY = 0;
    int changes[MaxChanges] = {};  // a ring of button states after buttons
    int first = 0, waiting = 0;
    bool unpolled = false;  // buttons changed since the last NextButtons
};
