// The mouse as a second keyboard, and the one event reader of all screens.
#pragma once

#include "input/key_codes.h"

extern int MousePresent;
// Buttons whose click ReadEvent has given before they came up (a key ended
// the click): they give no click until they have been seen up. ResetMouse
// clears it.
extern int ClickedButtons;

KeyCode ReadEvent(int horizontalDeadZone, int verticalDeadZone, KeyCode leftCode, KeyCode rightCode, KeyCode bothCode);
int ResetMouse();
int MouseButtonDown(int mask);
void SetMousePosition(int x, int y);
int MouseX();
int MouseY();
