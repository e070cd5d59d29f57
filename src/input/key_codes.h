// Key codes and the keyboard.
#pragma once

#include <cstdint>

using KeyCode = uint16_t;

enum : KeyCode {
    KeyNone = 0,
    KeyLoopStart = 1,  // no screen reacts to it: runs a first loop pass
    KeyPgDn = 3,
    KeyRight = 4,
    KeyUp = 5,
    KeyDel = 7,
    KeyBackTab = 8,
    KeyTab = 9,
    KeyEnter = 13,
    KeyPgUp = 18,
    KeyLeft = 19,
    KeyIns = 22,
    KeyDown = 24,
    KeyEsc = 27,
    KeyHome = 28,
    KeyEnd = 29,
    KeySpace = 32,
    KeyCtrlB = 265,
    KeyF1 = 500,
    KeyCtrlEnter = 509,
    KeyShiftF1 = 510,
    KeyCtrlF1 = 520,
    KeyAltF1 = 530,
    KeyBackspace = 1000,
};

extern KeyCode PendingKey;

KeyCode ReadKey();
// Empties PendingKey and returns what it held.
KeyCode TakePendingKey();
int KeyAvailable();
int ReadConsoleChar();
