// The PC's scan codes for the extended keys, plain and with modifiers, and
// for the numbered function keys of a terminal description.
#pragma once

#include <cstdint>

enum class NamedKey {
    None,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// Modifier bits as terminals send them (parameter minus 1).
constexpr int ShiftModifier = 1, AltModifier = 2, ControlModifier = 4, MetaModifier = 8;

// The scan code of a key with modifiers; 0 when the PC has none. Alt wins
// over Ctrl, Ctrl over Shift.
int ScanCode(NamedKey key, int modifiers);

// How a terminal description numbers its function keys kf<number>.
enum class FunctionKeyLayout {
    Twelve,  // groups of 12: 1-12 plain, 13-24 Shift, 25-36 Ctrl, 49-60 Alt
    Ten,     // Shift-Fn is F(n+10) (Shift-F11 F21), Ctrl-Fn F(n+22): console, rxvt
};

// The scan code of the terminal description's function key kf<number>.
int FunctionKeyScanCode(int number, FunctionKeyLayout layout = FunctionKeyLayout::Twelve);

// Alt with a letter (either case): the scan code of the letter's key; 0
// for any other byte.
int AltLetterScanCode(uint8_t byte);
