// The 16 colours of the PC text screen as RGB values, for whoever shows or
// judges them (the terminal machine, hkftool).
#pragma once

#include <cstdint>

// The RGB value of each PC colour 0..15, 0xRRGGBB.
extern const uint32_t PcPalette[16];
