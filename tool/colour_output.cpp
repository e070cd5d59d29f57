/*
 * Decides whether reports get colour and draws the swatches. WantsColour just gives the answer;
 * swatches appear once UseColourSwatches has set the flag that ShownColour reads for the whole
 * program.
 */
#include "colour_output.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pc_palette.h"
#include "scheme_fields.h"

namespace {

bool swatches = false;

// "R;G;B" of a PC colour.
std::string Rgb(int colour) {
    // The table holds red, green and blue from the high byte down; the mask keeps the index within
    // 16 colours.
    uint32_t rgb = PcPalette[colour & 15];
    char text[16];
    std::snprintf(text, sizeof text, "%u;%u;%u", unsigned(rgb >> 16), unsigned(rgb >> 8 & 0xFF), unsigned(rgb & 0xFF));
    return text;
}

}  // namespace

bool ParseColourChoice(const std::string& text, ColourChoice* choice) {
    if (text == "auto") {
        *choice = ColourChoice::Auto;
    } else if (text == "always") {
        *choice = ColourChoice::Always;
    } else if (text == "never") {
        *choice = ColourChoice::Never;
    } else {
        return false;
    }
    return true;
}

bool WantsColour(ColourChoice choice) {
    // An explicit choice wins over the environment and the terminal check.
    if (choice != ColourChoice::Auto) return choice == ColourChoice::Always;
    const char* noColour = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    if (noColour && *noColour) return false;
    if (term && !std::strcmp(term, "dumb")) return false;
    return ::isatty(STDOUT_FILENO) == 1;
}

void UseColourSwatches(bool on) { swatches = on; }

std::string ShownColour(uint8_t attribute) {
    // For 0x9E the swatch blinks, with colour 14 on colour 1: bit 7 is blink, so the background
    // has three bits.
    if (!swatches) return ColourName(attribute);
    // Blinking shows as the terminal's blink.
    std::string sgr = "\x1B[" + std::string(attribute & 0x80 ? "5;" : "") + "38;2;" + Rgb(attribute & 15) + ";48;2;" +
                      Rgb(attribute >> 4 & 7) + "m";
    return sgr + " Aa \x1B[0m " + ColourName(attribute);
}
