// How a PC text attribute looks on a terminal: the terminal colours for its
// foreground and background and the video attributes to add.
#pragma once

#include <cstdint>

enum class ColourDepth {
    None,     // monochrome: reverse, bold, underline and blink only
    Eight,    // the eight basic colours; bright foregrounds as bold
    Sixteen,  // eight basic and eight bright colours
    Full256,  // the 256-colour palette: colour cube and grey ramp
};

ColourDepth DepthForColours(int colours);  // from the terminal's colour count

// The entry of the 256-colour palette (16..255, never the terminal's own
// first sixteen) nearest to an RGB value.
int NearestPaletteColour(uint32_t rgb);

struct CellStyle {
    int foreground = 7;  // terminal colour numbers; unused when monochrome
    int background = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
    bool invisible = false;
};

CellStyle StyleOfAttribute(uint8_t attribute, ColourDepth depth);

// The terminal colour of a PC colour (0..15); at Eight only the base colour.
int TerminalColour(int pcColour, ColourDepth depth);
