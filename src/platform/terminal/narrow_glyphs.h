// Stand-ins for terminals that show East Asian "ambiguous" characters two
// columns wide: every glyph of code page 437 that such a terminal may widen
// (box drawing, shades, arrows, Greek and accented letters, ...) has an
// ASCII character of the same sense.
#pragma once

#include <cstdint>

// The glyph of a screen byte that always takes one column.
char32_t NarrowGlyph(uint8_t byte);
