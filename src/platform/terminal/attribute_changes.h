// What brings the terminal from one text attribute's look to another's:
// the video attributes and colours of each of the 256 attributes, as
// terminfo's sequences, worked out once; a change sends only what differs
// where that is shorter than starting from a reset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/colour_map.h"
#include "platform/terminal/frame_buffer.h"
#include "platform/terminal/terminal_quirks.h"
#include "platform/terminal/terminal_strings.h"

class AttributeChanges {
public:
    static constexpr int Unknown = -1;  // whatever the terminal has on
    static constexpr int Plain = 256;   // after a reset: no attributes, the terminal's own colours

    // From the terminal's strings; each look is entered from their plain reset.
    void Load(ColourDepth depth, BlinkMode blink, const TerminalStrings& strings);
    // Appends what changes the terminal's look from that of from (an
    // attribute, Unknown or Plain) to that of to.
    void Append(FrameBuffer& out, int from, uint8_t to);
    // Cells of the attribute show no glyph (monochrome 00 and 88).
    bool Invisible(uint8_t attribute) const { return looks[attribute].invisible; }
    // A blank of the attribute shows only a background (no reverse, no
    // underline, no blink, which some terminals show as a bright
    // background): erasing shows it where the terminal erases in the
    // current background.
    bool ErasesAsBlank(uint8_t attribute) const;

private:
    static constexpr unsigned Bold = 1, Blink = 2, Reverse = 4, Underline = 8;
    struct Look {
        unsigned flags = 0;
        int foreground = -1, background = -1;  // -1: the terminal's own
        bool invisible = false;
    };
    std::string Between(int from, uint8_t to) const;

    ColourDepth depth = ColourDepth::None;
    Look looks[257];
    std::string enter[256];  // from any look
    std::string flagOn[4];
    std::string foregrounds[256], backgrounds[256];
    // The changes worked out so far, by from * 256 + to: 0 for none yet,
    // else 1 + their place in known.
    std::vector<uint32_t> changeAt;
    std::vector<std::string> known;
};
