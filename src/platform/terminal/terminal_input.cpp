/*
 * Queues decoded keys for NextKey and passes mouse reports to the driver, with one flag deciding
 * whether a batch is kept or thrown away.
 */
#include "platform/terminal/terminal_input.h"

bool TerminalInput::Take(DecodedInput& input) {
    // Worked out before input is emptied below.
    bool any = !hidden && !input.Empty();
    if (!hidden) {
        for (char byte : input.keys) keys.push_back(uint8_t(byte));
        for (const MouseReport& report : input.mouse) mouse.Report(report);
    }
    input = DecodedInput();
    return any;
}

void TerminalInput::Hide(bool hide) {
    if (hide && !hidden) {
        keys.clear();
        mouse.Forget();
    }
    hidden = hide;
}

uint8_t TerminalInput::NextKey() {
    uint8_t byte = keys.front();
    keys.pop_front();
    return byte;
}
