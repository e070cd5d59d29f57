/*
 * Turns a PC attribute byte into terminal colour numbers and video attributes. StyleOfAttribute
 * splits the byte and passes both halves to TerminalColour, which at 256 colours reads a table of
 * nearest palette entries, built on first use, and at fewer reorders the bits. Without colours,
 * the byte is shown by reverse, bold, underline or invisibility instead.
 */
#include "platform/terminal/colour_map.h"

#include <array>

#include <cstdlib>

#include "platform/pc_palette.h"

namespace {

// PC colour order is blue-green-red from bit 0; the terminal's is red-green-blue.
constexpr int AnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int CubeLevels[6] = {0, 95, 135, 175, 215, 255};

int Distance(uint32_t a, uint32_t b) {
    int dr = int(a >> 16 & 0xFF) - int(b >> 16 & 0xFF);
    int dg = int(a >> 8 & 0xFF) - int(b >> 8 & 0xFF);
    int db = int(a & 0xFF) - int(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// index must be 16 or more. Up to 231 it is a base-six number of red, green and blue steps: 110
// gives 94, so steps 2, 3, 4 and the levels 135, 175, 215. From 232 on it is a grey from 8 to 238.
uint32_t PaletteRgb(int index) {
    if (index >= 232) {
        uint32_t grey = uint32_t(8 + 10 * (index - 232));
        return grey << 16 | grey << 8 | grey;
    }
    int cube = index - 16;
    return uint32_t(CubeLevels[cube / 36]) << 16 | uint32_t(CubeLevels[cube / 6 % 6]) << 8 |
           uint32_t(CubeLevels[cube % 6]);
}

}  // namespace

ColourDepth DepthForColours(int colours) {
    if (colours >= 256) return ColourDepth::Full256;
    if (colours >= 16) return ColourDepth::Sixteen;
    if (colours >= 8) return ColourDepth::Eight;
    return ColourDepth::None;
}

int NearestPaletteColour(uint32_t rgb) {
    int best = 16, bestDistance = Distance(rgb, PaletteRgb(16));
    for (int index = 17; index < 256; ++index) {
        int d = Distance(rgb, PaletteRgb(index));
        // On a tie the lower index stays, so a cube entry wins over an equally near grey.
        if (d < bestDistance) best = index, bestDistance = d;
    }
    return best;
}

int TerminalColour(int pcColour, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::Full256: {
        // Sixteen searches of the palette, once.
        static const auto nearest = [] {
            std::array<int, 16> colours{};
            for (int colour = 0; colour < 16; ++colour)
                colours[size_t(colour)] = NearestPaletteColour(PcPalette[colour]);
            return colours;
        }();
        return nearest[size_t(pcColour & 15)];
    }
    case ColourDepth::Sixteen: return AnsiOfPc[pcColour & 7] + (pcColour & 8);
    default: return AnsiOfPc[pcColour & 7];
    }
}

CellStyle StyleOfAttribute(uint8_t attribute, ColourDepth depth) {
    CellStyle style;
    int foreground = attribute & 15, background = attribute >> 4 & 7;
    style.blink = attribute & 0x80;
    if (depth == ColourDepth::None) {
        // As a monochrome adapter shows attributes.
        style.bold = attribute & 8;
        // The mask leaves out the bright and blink bits, so 0xF8 still counts as reverse.
        if ((attribute & 0x77) == 0x70)
            style.reverse = true;
        else if ((attribute & 0x77) == 0)
            style.invisible = true;
        else if ((attribute & 0x07) == 1)
            style.underline = true;
        return style;
    }
    style.foreground = TerminalColour(foreground, depth);
    style.background = TerminalColour(background, depth);
    // TerminalColour has dropped bit 3 at this depth; bold keeps bright foregrounds apart.
    if (depth == ColourDepth::Eight) style.bold = foreground & 8;
    return style;
}
