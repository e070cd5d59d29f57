#include "scheme_script.h"

#include "support/dos_keys.h"

namespace {

std::string Extended(int scanCode) { return std::string(1, '\0') + char(scanCode); }

// The keys the screens react to, one byte each.
const std::string KeyTable[] = {
    Enter,
    Esc,
    Up,
    Down,
    Left,
    Right,
    Home,
    Extended(79) /* End */,
    Extended(73) /* PgUp */,
    Extended(81) /* PgDn */,
    Extended(82) /* Ins */,
    Extended(83) /* Del */,
    "\t",
    ShiftTab,
    "\b",
    Space,
    F1,
    Extended(60) /* F2 */,
    Extended(68) /* F10 */,
    Extended(84) /* Shift-F1 */,
    Extended(94) /* Ctrl-F1 */,
    Extended(104) /* Alt-F1 */,
    "\n" /* Ctrl-Enter */,
    "\x02" /* Ctrl-B */,
    "0",
    "1",
    "2",
    "5",
    "9",
    "y",
    "n",
    "j",
    "x",
    "a",
    "Z",
    "@",
    "\xC8",
    "\x7F",
};
constexpr int KeyCount = int(sizeof KeyTable / sizeof KeyTable[0]);

// Bytes from 0xF0 on start the other steps.
enum Special {
    RawByte = 0xF0,  // the next byte as it stands
    ExtendedKey,     // 0 and the next byte
    MoveBy,          // two signed bytes: cells across and down, in eighths
    MoveToCell,      // column and row, each taken modulo the screen
    SetButtons,      // the next byte's bits 0-2
    Click,           // left button down, then up
    SetFaultStep,    // service (bits 0-2), then bits 0-5 the allowance, 6 half bytes, 7 never fail
    Tour,            // the fixed tour
};
static_assert(Tour == TourByte);

// A byte as a two's complement number.
int Signed(int byte) { return byte < 128 ? byte : byte - 256; }

ScriptStep KeysStep(const std::string& keys) {
    ScriptStep step;
    step.keys = keys;
    return step;
}

ScriptStep ButtonsStep(int buttons) {
    ScriptStep step;
    step.kind = ScriptStep::Buttons;
    step.buttons = buttons;
    return step;
}

ScriptStep MoveStep(int dx, int dy) {
    ScriptStep step;
    step.kind = ScriptStep::Move;
    step.dx = dx;
    step.dy = dy;
    return step;
}

// On an element screen's first colour row: the bar one line down, its
// colour table opened, moved one cell and confirmed.
const std::string ChooseOnNextRow = Down + Enter + Right + Enter;

}  // namespace

std::vector<ScriptStep> TourSteps() {
    // The element list opens at once with its bar on element 0. Each element
    // screen is opened from the list, has one colour chosen and is left with
    // Esc; the list keeps its bar, so each step moves it on from the last.
    const std::string steps[] = {
        Enter + ChooseOnNextRow + Esc,                          // 0 desktop frame
        Down + Enter + Right + Down + Enter,                    // 1 title line: its colour table
        Down + Enter + Left + Up + Enter,                       // 2 bottom line: its colour table
        Down + Enter + ChooseOnNextRow + Esc,                   // 3 three colours
        Repeat(Down, 2) + Enter + ChooseOnNextRow,              // 5 online
        Repeat(Down, 2) + Enter + ChooseOnNextRow + Esc + Esc,  // its detail screen on row 12
        Repeat(Down, 2) + Enter + ChooseOnNextRow + Esc,        // 7 sequence chart
        Down + Enter + ChooseOnNextRow + Esc,                   // 8 ladder
        Down + Enter + ChooseOnNextRow,                         // 9 statement list
        std::string("\xC8") + "12" + Enter + Esc,               // key 200: the column width
        Down + Enter + ChooseOnNextRow,                         // 10 module
        Repeat(Down, 6) + Enter + ChooseOnNextRow + Esc + Esc,  // its detail screen on row 16
        Right,                                                  // the settings screen
        "45" + Enter + Repeat(Down, 2) + Enter + Down + "n" + Right,
        "x" + Down + "y" + Right,  // the key line screen
        Enter,                     // the exit dialog: save
    };
    std::vector<ScriptStep> tour;
    for (const std::string& keys : steps) tour.push_back(KeysStep(keys));
    return tour;
}

std::vector<ScriptStep> ExitSteps() {
    // Esc leaves element screens, colour tables and fields and is ignored
    // elsewhere; Right goes on from the list and the forms to the exit
    // dialog, which ignores it and saves on Enter.
    return {ButtonsStep(0), KeysStep(Repeat(Esc, 4)), KeysStep(Repeat(Right, 4)), KeysStep(Enter)};
}

std::vector<ScriptStep> ReadScript(const uint8_t* data, size_t size) {
    std::vector<ScriptStep> script;
    size_t at = 0;
    auto next = [&]() -> int { return at < size ? data[at++] : 0; };
    while (at < size && script.size() < size_t(MostScriptSteps)) {
        int byte = data[at++];
        if (byte < RawByte) {
            script.push_back(KeysStep(KeyTable[byte % KeyCount]));
            continue;
        }
        switch (byte) {
        case RawByte: script.push_back(KeysStep(std::string(1, char(next())))); break;
        case ExtendedKey: script.push_back(KeysStep(Extended(next()))); break;
        case MoveBy: {
            int dx = Signed(next());
            script.push_back(MoveStep(dx, Signed(next())));
            break;
        }
        case MoveToCell: {
            int column = next() % 80;
            ScriptStep step = MoveStep(column * 8, next() % 25 * 8);
            step.toPoint = true;
            script.push_back(step);
            break;
        }
        case SetButtons: script.push_back(ButtonsStep(next() & 7)); break;
        case Click:
            script.push_back(ButtonsStep(1));
            script.push_back(ButtonsStep(0));
            break;
        case SetFaultStep: {
            ScriptStep step;
            step.kind = ScriptStep::Fault;
            step.service = next() & 7;
            int how = next();
            step.allowance = how & 0x80 ? -1 : how & 0x3F;
            step.halfBytes = how & 0x40;
            script.push_back(step);
            break;
        }
        case Tour:
            for (const ScriptStep& step : TourSteps()) script.push_back(step);
            break;
        default: script.push_back(KeysStep(KeyTable[byte % KeyCount])); break;
        }
    }
    return script;
}

void SetFault(FaultSwitches& faults, const ScriptStep& step) {
    switch (step.service) {
    case 0: faults.allocations = step.allowance; break;
    case 1: faults.creations = step.allowance; break;
    case 2:
        faults.writes = step.allowance;
        faults.shortWrite = step.halfBytes;
        break;
    case 3:
        faults.reads = step.allowance;
        faults.shortRead = step.halfBytes;
        break;
    case 4: faults.commits = step.allowance; break;
    case 6: faults.cuts = step.allowance; break;
    default: faults.replacements = step.allowance; break;
    }
}
