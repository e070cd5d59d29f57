// What the terminal has sent that the program has not read yet: DOS
// console bytes and the mouse driver's state. While the program's screen
// is hidden (the terminal is too small to show it), what arrives is
// dropped, keys and mouse reports alike: nothing may act on a screen that
// cannot be seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/mouse_driver.h"
#include "platform/terminal/input_decoder.h"

class TerminalInput {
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

    bool KeyWaiting() const { return !keys.empty(); }
    uint8_t NextKey();  // only when KeyWaiting

    MouseDriver mouse;

private:
    std::deque<uint8_t> keys;
    bool hidden = false;
};
