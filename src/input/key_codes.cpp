// The keyboard: console bytes and scan codes folded into KeyCodes.
#include "input/key_codes.h"

#include "platform/bios.h"
#include "platform/dos.h"
#include "screen/screen_model.h"

KeyCode PendingKey = 0;

namespace {

// KeyCode of each control byte 0..31; byte 127 (Ctrl-Backspace) gives 0.
constexpr KeyCode ControlKeys[32] = {
    0,
    8,
    KeyCtrlB,
    3,
    4,
    5,
    9,
    7,  // 0..7: -, A, B, C, D, E, F, G
    KeyBackspace,
    9,
    KeyCtrlEnter,
    0,
    0,
    13,
    14,
    0,  // 8..15: H, I, J, K, L, M, N, O
    0,
    0,
    18,
    19,
    0,
    0,
    22,
    0,  // 16..23: P, Q, R, S, T, U, V, W
    24,
    26,
    0,
    27,
    0,
    0,
    0,
    0,  // 24..31: X, Y, Z, Esc, 28..31
};

// Extended keys: scan codes first..last give code, code + 1, ...
struct ScanRange {
    uint8_t first, last;
    KeyCode code;
};

constexpr ScanRange ExtendedKeys[] = {
    {15, 15, KeyBackTab},  // Shift-Tab
    {59, 67, KeyF1},       // F1..F9
    {71, 71, KeyHome},    {72, 72, KeyUp},  {73, 73, KeyPgUp},    {75, 75, KeyLeft},
    {77, 77, KeyRight},   {79, 79, KeyEnd}, {80, 80, KeyDown},    {81, 81, KeyPgDn},
    {82, 82, KeyIns},     {83, 83, KeyDel}, {84, 93, KeyShiftF1},  // Shift-F1..F10
    {94, 103, KeyCtrlF1},                                          // Ctrl-F1..F10
    {104, 113, KeyAltF1},                                          // Alt-F1..F10
};

// F10 has no code of its own: it is dropped and the next key read.
constexpr int ScanF10 = 68;

KeyCode TranslateScanCode(int scan) {
    for (const ScanRange& range : ExtendedKeys)
        if (scan >= range.first && scan <= range.last) return KeyCode(range.code + (scan - range.first));
    return KeyNone;
}

}  // namespace

KeyCode TakePendingKey() {
    KeyCode key = PendingKey;
    PendingKey = 0;
    return key;
}

int ReadConsoleChar() { return DosConsoleInput(); }

int KeyAvailable() {
    if (PendingKey != 0) return -1;
    return BiosKeyWaiting();
}

KeyCode ReadKey() {
    PlaceCursorAtWritePosition();
    if (PendingKey != 0) return TakePendingKey();
    for (;;) {
        while (!KeyAvailable()) BiosIdle();
        int c = ReadConsoleChar();
        if (c >= 32 && c != 127) return KeyCode(c);
        if (c == 127) return KeyNone;
        if (c != 0) return ControlKeys[c];
        int scan = ReadConsoleChar();
        if (scan != ScanF10) return TranslateScanCode(scan);
    }
}
