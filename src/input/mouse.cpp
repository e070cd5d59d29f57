// The mouse driver as the event reader sees it.
#include "input/event_reader.h"

#include "platform/mouse.h"

// Each query asks the mouse driver afresh, and buttons read as up until ResetMouse has found a
// driver.
int MousePresent = 0;
int ClickedButtons = 0;

int ResetMouse() {
    ClickedButtons = 0;
    // A failed reset leaves MousePresent as it was, though ClickedButtons is already cleared.
    if (MouseDriverReset() == 0) return 0;
    MousePresent = 1;
    return 1;
}

int MouseButtonDown(int mask) {
    if (!MousePresent) return 0;
    int x, y, buttons;
    MouseDriverStatus(&x, &y, &buttons);
    // One button of mask is enough: mask 7 with buttons 2 gives 1.
    return (buttons & mask) != 0 ? 1 : 0;
}

void SetMousePosition(int x, int y) { MouseDriverSetPosition(x, y); }

int MouseX() {
    int x, y, buttons;
    MouseDriverStatus(&x, &y, &buttons);
    return x;
}

int MouseY() {
    int x, y, buttons;
    MouseDriverStatus(&x, &y, &buttons);
    return y;
}
