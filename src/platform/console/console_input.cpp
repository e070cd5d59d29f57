#include "platform/console/console_input.h"

#include "platform/code_page_437.h"
#include "platform/key_scan_codes.h"

namespace {

// Virtual-key codes of the keys read here.
constexpr uint16_t VkBack = 0x08, VkTab = 0x09, VkReturn = 0x0D, VkShift = 0x10, VkControl = 0x11, VkMenu = 0x12,
                   VkPause = 0x13, VkCapital = 0x14, VkEscape = 0x1B, VkPrior = 0x21, VkNext = 0x22, VkEnd = 0x23,
                   VkHome = 0x24, VkLeft = 0x25, VkUp = 0x26, VkRight = 0x27, VkDown = 0x28, VkInsert = 0x2D,
                   VkDelete = 0x2E, VkLeftWin = 0x5B, VkApps = 0x5D, VkNumpad0 = 0x60, VkNumpad9 = 0x69, VkF1 = 0x70,
                   VkF12 = 0x7B, VkNumLock = 0x90, VkScroll = 0x91, VkPacket = 0xE7;

constexpr uint32_t AltKeys = LeftAltKey | RightAltKey, CtrlKeys = LeftCtrlKey | RightCtrlKey;

NamedKey NamedKeyOf(uint16_t virtualKey) {
    switch (virtualKey) {
    case VkUp: return NamedKey::Up;
    case VkDown: return NamedKey::Down;
    case VkLeft: return NamedKey::Left;
    case VkRight: return NamedKey::Right;
    case VkHome: return NamedKey::Home;
    case VkEnd: return NamedKey::End;
    case VkPrior: return NamedKey::PageUp;
    case VkNext: return NamedKey::PageDown;
    case VkInsert: return NamedKey::Insert;
    case VkDelete: return NamedKey::Delete;
    default:
        if (virtualKey >= VkF1 && virtualKey <= VkF12) return NamedKey(int(NamedKey::F1) + virtualKey - VkF1);
        return NamedKey::None;
    }
}

bool IsModifierOnly(uint16_t virtualKey) {
    return virtualKey == VkShift || virtualKey == VkControl || virtualKey == VkMenu || virtualKey == VkCapital ||
           virtualKey == VkNumLock || virtualKey == VkScroll || virtualKey == VkPause ||
           (virtualKey >= VkLeftWin && virtualKey <= VkApps) || (virtualKey >= 0xA0 && virtualKey <= 0xA5);
}

// The digit of a numeric-keypad key whatever Num Lock says, or -1: by scan
// code (7 8 9 / 4 5 6 / 1 2 3 / 0), never the grey keys beside it.
int KeypadDigit(const ConsoleKey& key) {
    if (key.virtualKey >= VkNumpad0 && key.virtualKey <= VkNumpad9) return key.virtualKey - VkNumpad0;
    if (key.controlKeys & EnhancedKey) return -1;
    static const int digits[] = {7, 8, 9, -1, 4, 5, 6, -1, 1, 2, 3, 0};  // scan codes 0x47..0x52
    if (key.scanCode >= 0x47 && key.scanCode <= 0x52) return digits[key.scanCode - 0x47];
    return -1;
}

// The PC's scan code of a letter key, by its place on the keyboard.
int LetterScanCode(const ConsoleKey& key) {
    if (key.virtualKey < 'A' || key.virtualKey > 'Z') return 0;
    if (key.scanCode >= 16 && key.scanCode <= 50) return key.scanCode;
    static const char rows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
    for (int i = 0; i < int(sizeof rows - 1); ++i)
        if (rows[i] == char(key.virtualKey)) return 16 + i;
    return 0;
}

void Extended(int scanCode, std::string& keys) {
    keys += '\0';
    keys += char(scanCode);
}

}  // namespace

void ConsoleKeyDecoder::Flush(std::string& keys) {
    if (altDigits == 0) return;
    int value = altNumber;
    altNumber = altDigits = 0;
    altKeypad = false;
    if (value != 0) keys += char(value);
}

void ConsoleKeyDecoder::Digit(int digit, bool keypad, std::string& keys) {
    if (altDigits > 0 && keypad != altKeypad) Flush(keys);
    altKeypad = keypad;
    altNumber = (altNumber * 10 + digit) % 256;
    if (++altDigits == 3 && !keypad) Flush(keys);
}

void ConsoleKeyDecoder::Key(const ConsoleKey& key, std::string& keys) {
    if (!key.down) {
        // Letting Alt go ends a keypad number; what the console composed
        // from it comes with this record and is not wanted. Digits above
        // the letters keep counting: a terminal under the console may let
        // Alt go after each of them.
        if (key.virtualKey == VkMenu && altKeypad) {
            size_t before = keys.size();
            Flush(keys);
            if (keys.size() > before) composed = uint8_t(keys.back());
        }
        return;
    }
    // A terminal that composes the number too sends its character, before
    // Alt goes up or after, as a record of no key of its own.
    const bool keyless = key.virtualKey == 0 || key.virtualKey == VkPacket;
    if (keyless && altKeypad && altDigits > 0 && TypedCp437(key.character) == altNumber) return Flush(keys);
    const bool again = keyless && composed >= 0 && TypedCp437(key.character) == composed;
    composed = -1;
    if (again) return;
    for (int i = 0; i < (key.repeat ? key.repeat : 1); ++i) Press(key, keys);
}

void ConsoleKeyDecoder::Press(const ConsoleKey& key, std::string& keys) {
    if (IsModifierOnly(key.virtualKey)) return;
    const uint32_t state = key.controlKeys;
    // AltGr is Right Alt with Left Ctrl, and Windows takes any Ctrl with
    // any Alt for it: a printable character then is typed text.
    const bool altGr = (state & AltKeys) && (state & CtrlKeys) && key.character >= 0x20 && key.character != 0x7F;
    const bool alt = (state & AltKeys) && !altGr;
    if (alt && !(state & CtrlKeys)) {
        int digit = KeypadDigit(key);
        if (digit >= 0) return Digit(digit, true, keys);
        if (key.virtualKey >= '0' && key.virtualKey <= '9') return Digit(key.virtualKey - '0', false, keys);
    }
    Flush(keys);
    int modifiers = (state & ShiftKey ? ShiftModifier : 0) | (state & CtrlKeys && !altGr ? ControlModifier : 0) |
                    (alt ? AltModifier : 0);
    NamedKey named = NamedKeyOf(key.virtualKey);
    // With Num Lock on, the keypad's digits are characters.
    if (named != NamedKey::None && !(key.character >= '0' && key.character <= '9')) {
        if (int scan = ScanCode(named, modifiers)) Extended(scan, keys);
        return;
    }
    if (key.virtualKey == VkTab && (state & ShiftKey)) return Extended(15, keys);
    if (alt) {
        if (int scan = LetterScanCode(key)) return Extended(scan, keys);
    }
    if (key.virtualKey == VkReturn) return void(keys += '\r');
    if (key.virtualKey == VkBack) return void(keys += '\b');
    if (key.virtualKey == VkTab) return void(keys += '\t');
    if (key.virtualKey == VkEscape) return void(keys += '\x1b');
    if (key.virtualKey == '2' && (state & CtrlKeys) && key.character == 0) return Extended(3, keys);  // Ctrl-@
    if (key.character == 0 || (key.character >= 0xD800 && key.character <= 0xDFFF)) return;
    int byte = TypedCp437(key.character);
    if (byte > 0) keys += char(byte);
}

bool TranslateMouse(const ConsoleMouse& mouse, MouseReport* report) {
    constexpr uint32_t Wheeled = 0x4, HorizontallyWheeled = 0x8;
    if (mouse.flags & (Wheeled | HorizontallyWheeled)) return false;
    auto clamp = [](int value, int most) { return value < 0 ? 0 : value > most ? most : value; };
    // The console's button bits are the driver's: left, right, middle.
    *report = {clamp(mouse.column, 79), clamp(mouse.row, 24), int(mouse.buttons & 7)};
    return true;
}
