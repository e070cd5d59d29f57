// What the machine's input device has sent that the program has not read
// yet: DOS console bytes and the mouse driver's state. While the program's screen
// is hidden (the terminal is too small to show it), what arrives is
// dropped, keys and mouse reports alike: nothing may act on a screen that
// cannot be seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/mouse_driver.h"
#include "platform/mouse_report.h"

// Input as a driver decodes it, before the machine takes it.
struct DecodedInput {
    std::string keys;                // DOS console bytes, in order
    std::vector<MouseReport> mouse;  // mouse reports, in order
    bool Empty() const { return keys.empty() && mouse.empty(); }
};

class MachineInput {
public:
    // Keys not read yet, at most: more are dropped (a flood while the
    // program is busy cannot grow without end), an extended key (00 and
    // its scan code) whole.
    static constexpr size_t KeyRoom = 4096;

    // Takes the decoded input and empties it; false when nothing was taken
    // (nothing came, or the screen is hidden).
    bool Take(DecodedInput& input);
    // Hiding drops the keys and button changes not read yet; the mouse
    // driver's state stays as the program last saw it until the screen is
    // shown again and new reports come.
    void Hide(bool hide);
    bool Hidden() const { return hidden; }

    bool KeyWaiting() const { return !keys.empty(); }
    uint8_t NextKey();  // only when KeyWaiting

    MouseDriver mouse;

private:
    std::deque<uint8_t> keys;
    bool hidden = false;
};
