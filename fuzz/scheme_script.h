// The key and mouse script of the scheme fuzz target, read from the input
// after the scheme: one step a byte (some take one or two more). Most bytes
// are a key from a table of the keys the screens react to; the rest are
// raw console bytes, extended keys, mouse motion and buttons, faults for the
// services from that moment on, and the fixed tour of the screens that the
// target used to run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/faulty_machine.h"

struct ScriptStep {
    enum Kind { Keys, Move, Buttons, Fault } kind = Keys;
    std::string keys;
    int dx = 0, dy = 0;      // Move: driver units
    bool toPoint = false;    // Move: to (dx, dy) rather than by it
    int buttons = 0;         // Buttons
    int service = 0;         // Fault: which service, see SetFault
    int allowance = 0;       // Fault: calls that still succeed, -1 for all
    bool halfBytes = false;  // Fault: a failing read or write moves half its bytes
};

constexpr int MostScriptSteps = 400;
// The byte that stands for the fixed tour.
constexpr uint8_t TourByte = 0xF7;

// The bytes from the first step on; at most MostScriptSteps steps.
std::vector<ScriptStep> ReadScript(const uint8_t* data, size_t size);
// The fixed tour: through the element screens of each kind, the settings
// and key line screens, and out through the exit dialog with saving.
std::vector<ScriptStep> TourSteps();
// Steps that leave whatever screen is open and end the program through the
// exit dialog, saving.
std::vector<ScriptStep> ExitSteps();
// Applies a Fault step to the machine's switches.
void SetFault(FaultSwitches& faults, const ScriptStep& step);
