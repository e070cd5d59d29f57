// The mouse as a second keyboard, and the one event reader of all screens.
#pragma once

#include "input/key_codes.h"

extern int MousePresent;

KeyCode ReadEvent(int horizontalDeadZone, int verticalDeadZone, KeyCode leftCode, KeyCode rightCode, KeyCode bothCode);
int ResetMouse();
int MouseButtonDown(int mask);
void SetMousePosition(int x, int y);
int MouseX();
int MouseY();
