// ReadEvent: keyboard, mouse motion and mouse buttons as one stream of
// KeyCodes. The pointer is centred on entry; leaving the band around the
// centre on an axis gives a cursor code, the buttons give the caller's codes.
#include "input/event_reader.h"

#include <algorithm>

#include "platform/bios.h"
#include "screen/screen_model.h"

namespace {

constexpr int Centre = 100;
constexpr int MaxThreshold = 80;
constexpr int LeftButton = 1, RightButton = 2, AnyButton = 7;

// 0 keeps the axis off.
int Threshold(int deadZone) { return deadZone == 0 ? 0 : std::min(deadZone + 3, MaxThreshold); }

// Cursor code for an axis that has left the band, 0 otherwise; each test
// takes a fresh reading.
KeyCode AxisMotion(int (*position)(), int threshold, KeyCode towardsLess, KeyCode towardsMore) {
    if (threshold == 0) return KeyNone;
    if (position() < Centre - threshold) return towardsLess;
    if (position() > Centre + threshold) return towardsMore;
    return KeyNone;
}

// Whether button (one bit) is down and has not given its click yet.
bool Pressed(int button) {
    if (!MouseButtonDown(button)) {
        ClickedButtons &= ~button;
        return false;
    }
    return (ClickedButtons & button) == 0;
}

// A key typed while buttons are held ends their click as a release would:
// its code comes first, then the key, as on the PC where the key waits in
// the buffer until the click has been read. The buttons still down give
// no click of their own.
bool KeyEndsClick() {
    if (!BiosKeyWaiting()) return false;
    for (int button : {1, 2, 4})
        if (MouseButtonDown(button)) ClickedButtons |= button;
    return true;
}

// Waits until no button is down, or a key ends the click.
void WaitAllButtonsUp() {
    while (MouseButtonDown(AnyButton) && !KeyEndsClick()) BiosIdle();
}

// The first button is down: its own code when it comes up alone, the
// both-buttons code when the other one joins it.
KeyCode WaitClick(int first, int other, KeyCode alone, KeyCode both) {
    for (;;) {
        if (!Pressed(first)) return alone;
        if (Pressed(other)) {
            WaitAllButtonsUp();
            return both;
        }
        if (KeyEndsClick()) return alone;
        BiosIdle();
    }
}

// False when no button is down; otherwise waits for the click to end and
// gives its code.
bool ButtonClick(KeyCode leftCode, KeyCode rightCode, KeyCode bothCode, KeyCode* click) {
    if (Pressed(LeftButton))
        *click = WaitClick(LeftButton, RightButton, leftCode, bothCode);
    else if (Pressed(RightButton))
        *click = WaitClick(RightButton, LeftButton, rightCode, bothCode);
    else
        return false;
    return true;
}

}  // namespace

KeyCode ReadEvent(int horizontalDeadZone, int verticalDeadZone, KeyCode leftCode, KeyCode rightCode, KeyCode bothCode) {
    if (PendingKey != 0) return TakePendingKey();
    if (!MousePresent) return ReadKey();

    int h = Threshold(horizontalDeadZone);
    int v = Threshold(verticalDeadZone);
    PlaceCursorAtWritePosition();
    SetMousePosition(Centre, Centre);
    KeyCode result = KeyNone;
    for (;;) {
        if (KeyAvailable() || result != KeyNone) return result != KeyNone ? result : ReadKey();

        result = AxisMotion(MouseX, h, KeyLeft, KeyRight);
        if (result == KeyNone) {
            result = AxisMotion(MouseY, v, KeyUp, KeyDown);
            if (result != KeyNone) {
                KeyCode second = AxisMotion(MouseX, h, KeyLeft, KeyRight);
                if (second != KeyNone) PendingKey = second;
            }
        } else {
            KeyCode second = AxisMotion(MouseY, v, KeyUp, KeyDown);
            if (second != KeyNone) PendingKey = second;
        }

        KeyCode click;
        if (ButtonClick(leftCode, rightCode, bothCode, &click)) {
            PendingKey = 0;  // a click discards the motion of its pass
            return click;
        }
        if (result == KeyNone) BiosIdle();
    }
}
