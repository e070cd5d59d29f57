/*
 * Turns a key and its modifiers into a PC scan code, with 0 for none. Named keys index the table's
 * rows unchecked, so the rows must keep the order of NamedKey. Numbered function keys are first
 * split into a key and at most one modifier and then take the same path, which needs F1 to F12 to
 * be consecutive. Alt with a letter bypasses the table and uses the letter's place in the keyboard
 * rows.
 */
#include "platform/key_scan_codes.h"

#include <cstddef>

namespace {

// Plain, Shift, Ctrl, Alt; indexed by NamedKey.
constexpr unsigned char ScanCodes[][4] = {
    {0, 0, 0, 0},        // None
    {72, 72, 141, 152},  // Up
    {80, 80, 145, 160},  // Down
    {75, 75, 115, 155},  // Left
    {77, 77, 116, 157},  // Right
    {71, 71, 119, 151},  // Home
    {79, 79, 117, 159},  // End
    {73, 73, 132, 153},  // PageUp
    {81, 81, 118, 161},  // PageDown
    {82, 82, 146, 162},  // Insert
    {83, 83, 147, 163},  // Delete
    {59, 84, 94, 104},   // F1
    {60, 85, 95, 105},    {61, 86, 96, 106},  {62, 87, 97, 107},  {63, 88, 98, 108},  {64, 89, 99, 109},
    {65, 90, 100, 110},   {66, 91, 101, 111}, {67, 92, 102, 112}, {68, 93, 103, 113},  // F10
    {133, 135, 137, 139},                                                              // F11
    {134, 136, 138, 140},                                                              // F12
};

}  // namespace

int ScanCode(NamedKey key, int modifiers) {
    int column = (modifiers & (AltModifier | MetaModifier)) ? 3
                 : (modifiers & ControlModifier)            ? 2
                 : (modifiers & ShiftModifier)              ? 1
                                                            : 0;
    return ScanCodes[int(key)][column];
}

int FunctionKeyScanCode(int number, FunctionKeyLayout layout) {
    if (layout == FunctionKeyLayout::Ten) {
        auto key = [](int index) { return NamedKey(int(NamedKey::F1) + index); };
        if (number >= 1 && number <= 10) return ScanCode(key(number - 1), 0);
        if (number >= 11 && number <= 22) return ScanCode(key(number - 11), ShiftModifier);
        // Number 25 is Ctrl with key(2), which is F3, and gives 96.
        if (number >= 23 && number <= 32) return ScanCode(key(number - 23), ControlModifier);
        return 0;
    }
    if (number < 1 || number > 60) return 0;
    // Number 30 gives group 2 and index 5: Ctrl with F6, code 99.
    int group = (number - 1) / 12, index = (number - 1) % 12;
    static const int modifiers[5] = {0, ShiftModifier, ControlModifier, -1, AltModifier};
    if (modifiers[group] < 0) return 0;  // Ctrl-Shift: the PC has no such key
    return ScanCode(NamedKey(int(NamedKey::F1) + index), modifiers[group]);
}

int AltLetterScanCode(uint8_t byte) {
    // The index plus 16 is the code, so the zero bytes keep the gaps between the rows: a stands at
    // 14 and gives 30, z at 28 gives 44.
    static const char rows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
    if (byte >= 'A' && byte <= 'Z') byte = uint8_t(byte - 'A' + 'a');
    // This must come before the search, where a byte of 0 would match a gap.
    if (byte < 'a' || byte > 'z') return 0;
    for (size_t i = 0; i < sizeof rows - 1; ++i)
        if (rows[i] == char(byte)) return 16 + int(i);
    return 0;
}
