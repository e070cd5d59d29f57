// hkf_probe: the terminal machine alone, for the end-to-end tests. Draws a
// known image (colours, code page 437 glyphs) and shows what it reads: the
// DOS bytes of the keys and the mouse driver's state.
// Typed (not as a scan code): Q ends (Exit 0), W ends half a second later
//   without reading on, c sets the mouse position to (100, 100), S crashes
//   with SIGSEGV, A aborts, H holds off the ending signals for 1.5 s as a
//   save does.
// Options: --keep keeps the last image on the normal screen; --print TEXT
// prints TEXT and a line feed before the terminal is taken over.
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/terminal_machine.h"

namespace {

TerminalMachine* Probe;
std::string Seen;
int Count = 0;

void Put(int column, int row, const std::string& text, uint8_t attribute) {
    uint8_t* cell = Probe->VideoMemory() + (row * 80 + column) * 2;
    for (size_t i = 0; i < text.size() && column + int(i) < 80; ++i) {
        cell[2 * i] = uint8_t(text[i]);
        cell[2 * i + 1] = attribute;
    }
}

void Line(int row, const std::string& text) {
    std::string padded = text;
    padded.resize(80, ' ');
    Put(0, row, padded, 0x07);
}

void DrawImage() {
    for (int row = 0; row < 25; ++row) Line(row, "");
    Put(0, 0, " HKF PROBE ", 0x1E);
    char mode[32];
    std::snprintf(mode, sizeof mode, "MODE %d", Probe->VideoMode());
    Put(20, 0, mode, 0x07);
    Put(0, 2, "\x01\x18\x19\xC9\xCD\xBB\xB0\xB1\xB2\xDB\x7F\x03", 0x4F);
    for (int colour = 0; colour < 16; ++colour) Put(colour * 2, 3, "##", uint8_t(colour));
    for (int colour = 0; colour < 8; ++colour) Put(colour * 2, 4, "  ", uint8_t(colour << 4));
    Put(0, 5, "BLINK", 0x8E);
    Put(0, 24, "bottom line", 0x70);
}

void ShowState() {
    int x, y, buttons;
    Probe->MouseStatus(&x, &y, &buttons);
    char line[80];
    std::snprintf(line, sizeof line, "MOUSE %d %d %d", x, y, buttons);
    Line(10, line);
    std::snprintf(line, sizeof line, "COUNT %d", Count);
    Line(11, line);
    Line(9, "KEYS" + Seen);
}

}  // namespace

int main(int argc, char** argv) {
    static TerminalMachine machine;
    Probe = &machine;
    UseMachine(&machine);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) machine.KeepScreenOnExit(true);
        if (std::strcmp(argv[i], "--print") == 0 && i + 1 < argc)
            machine.PrintText((std::string(argv[++i]) + "\n").c_str());
    }
    DrawImage();
    int present = machine.MouseReset();
    char mouse[32];
    std::snprintf(mouse, sizeof mouse, "MOUSE DRIVER %d", present);
    Put(40, 0, mouse, 0x07);
    machine.SetCursor(9, 0);
    bool afterZero = false;
    for (;;) {
        ShowState();
        while (!machine.KeyWaiting()) {
            machine.Idle();
            ShowState();
        }
        uint8_t byte = machine.ConsoleInput();
        ++Count;
        Seen += " " + std::to_string(byte);
        if (Seen.size() > 70) Seen.erase(0, Seen.find(' ', Seen.size() - 70));
        bool scanCode = afterZero;
        afterZero = !scanCode && byte == 0;
        if (scanCode) continue;
        if (byte == 'c') machine.MouseSetPosition(100, 100);
        if (byte == 'Q') machine.Exit(0);
        if (byte == 'W') {
            usleep(500000);
            machine.Exit(0);
        }
        if (byte == 'S') std::raise(SIGSEGV);
        if (byte == 'A') std::abort();
        if (byte == 'H') {
            machine.HoldEndingSignals();
            usleep(1500000);
            machine.ReleaseEndingSignals();
        }
    }
}
