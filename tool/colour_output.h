// Colour on hkftool's reports: each colour pair that diff and check name
// can stand beside a swatch drawn in its own PC colours.
#pragma once

#include <cstdint>
#include <string>

enum class ColourChoice { Auto, Always, Never };

// "auto", "always" or "never"; false for anything else.
bool ParseColourChoice(const std::string& text, ColourChoice* choice);

// Whether a report written to standard output gets colour: Always, Never,
// or for Auto a terminal, with NO_COLOR unset or empty and TERM not "dumb".
bool WantsColour(ColourChoice choice);

// Makes ShownColour draw swatches (false: plain names, the default).
void UseColourSwatches(bool on);

// A colour as reports name it: "yellow on blue", after a swatch of it in
// 24-bit colour when swatches are on.
std::string ShownColour(uint8_t attribute);
