/*
 * Queues decoded keys and passes mouse reports on, or discards both while the screen is hidden;
 * the caller's input is emptied either way.
 */
#include "platform/machine_input.h"

bool MachineInput::Take(DecodedInput& input) {
    bool any = !hidden && !input.Empty();
    if (!hidden) {
        const std::string& bytes = input.keys;
        for (size_t at = 0; at < bytes.size(); ++at) {
            // A 00 and the byte after it count as 2: with 4095 bytes queued both are dropped,
            // while a plain byte still fits.
            size_t length = bytes[at] == 0 && at + 1 < bytes.size() ? 2 : 1;
            if (keys.size() + length <= KeyRoom)
                for (size_t i = 0; i < length; ++i) keys.push_back(uint8_t(bytes[at + i]));
            at += length - 1;
        }
        for (const MouseReport& report : input.mouse) mouse.Report(report);
    }
    input = DecodedInput();
    return any;
}

void MachineInput::Hide(bool hide) {
    if (hide && !hidden) {
        keys.clear();
        mouse.Forget();
    }
    hidden = hide;
}

uint8_t MachineInput::NextKey() {
    uint8_t byte = keys.front();
    keys.pop_front();
    return byte;
}
