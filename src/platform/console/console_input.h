// The Win32 console's input records as DOS sees them: key records become
// the key bytes and scan codes that DOS function 07h delivers (the same as
// the terminal machine's), mouse records become mouse-driver reports. Pure:
// the records come in as plain structures (the fields of KEY_EVENT_RECORD
// and MOUSE_EVENT_RECORD), so tests feed synthetic ones.
#pragma once

#include <cstdint>
#include <string>

#include "platform/mouse_report.h"

// dwControlKeyState bits.
constexpr uint32_t RightAltKey = 0x01, LeftAltKey = 0x02, RightCtrlKey = 0x04, LeftCtrlKey = 0x08, ShiftKey = 0x10,
                   EnhancedKey = 0x100;

struct ConsoleKey {
    bool down = true;
    uint16_t repeat = 1;
    uint16_t virtualKey = 0;
    uint16_t scanCode = 0;
    char16_t character = 0;
    uint32_t controlKeys = 0;
};

struct ConsoleMouse {
    int column = 0, row = 0;
    uint32_t buttons = 0;  // dwButtonState
    uint32_t flags = 0;    // dwEventFlags
};

// Turns key records into DOS key bytes. Alt with digits enters a byte by
// its number as on the PC: with the numeric keypad the number goes out
// when Alt is let go (the console's own composed character is dropped);
// with the digits above the letters, as in the terminal machine, after the
// third digit. Either way before any other key, and a value of 0 (modulo
// 256) is dropped. A terminal that composes the number itself as well
// sends its character after Alt goes up, with no key of its own: that
// record is dropped, so the character comes once.
class ConsoleKeyDecoder {
public:
    // Appends the bytes of one record to keys.
    void Key(const ConsoleKey& key, std::string& keys);
    // Ends an Alt number entry (before a mouse button change, say).
    void Flush(std::string& keys);

private:
    void Press(const ConsoleKey& key, std::string& keys);
    void Digit(int digit, bool keypad, std::string& keys);

    int altNumber = 0;
    int altDigits = 0;
    bool altKeypad = false;
    int composed = -1;  // the byte of the keypad number just ended by Alt
};

// The report of a mouse record; false for wheel records, which move
// nothing and press nothing. The cell is clamped to the 80 x 25 screen.
bool TranslateMouse(const ConsoleMouse& mouse, MouseReport* report);
