/*
 * Judges the colours of a scheme file for legibility. The file is decoded into the shared Scheme,
 * each element's attribute bytes are read through its group base, and each byte is split into
 * foreground, background and blink bit. The two colours go through the palette to a luminance and
 * then a contrast ratio, which decides between an unreadable line, a note and no line.
 */
#include "scheme_check.h"

#include <cmath>
#include <cstdio>

#include "colour_output.h"
#include "platform/pc_palette.h"
#include "scheme/colour_scheme.h"
#include "scheme_fields.h"

namespace {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double Luminance(uint32_t rgb) {
    // The mask keeps only the lowest channel, so the callers can shift without masking: rgb >> 16
    // still works if higher bits are set.
    auto linear = [](uint32_t channel) {
        double c = double(channel & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

// "2.8:1", rounded down so that a ratio below 3 never reads "3.0".
std::string RatioText(double ratio) {
    char text[16];
    // With 2.96, floor(29.6) / 10 gives 2.9, where %.1f alone would print 3.0.
    std::snprintf(text, sizeof text, "%.1f:1", std::floor(ratio * 10) / 10);
    return text;
}

std::string LeastContrastText() {
    char text[16];
    std::snprintf(text, sizeof text, "%g:1", LeastContrast);
    return text;
}

}  // namespace

double ContrastRatio(uint8_t attribute) {
    double foreground = Luminance(PcPalette[attribute & 0x0F]);
    double background = Luminance(PcPalette[attribute >> 4 & 0x07]);
    double lighter = foreground > background ? foreground : background;
    double darker = foreground > background ? background : foreground;
    // The 0.05 keeps the divisor above zero: luminances 1 and 0 give 1.05 / 0.05 = 21, and equal
    // colours give 1.
    return (lighter + 0.05) / (darker + 0.05);
}

ColourFindings CheckSchemeColours(const uint8_t* file, const ElementLabels& labels) {
    DecodeScheme(file);
    ColourFindings findings;
    for (int e = 0; e < ElementCount; ++e) {
        if (ElementByteCount[e] == 0) continue;
        if (!ElementInRange(e)) {
            // ElementColour gives 0 for its bytes: black on black.
            ++findings.unreadable;
            findings.lines.push_back(ElementLabel(labels, e) + ": its group base " +
                                     std::to_string(Scheme.AttributeTable.groupBase[e]) +
                                     " reaches past the attribute bytes, so its colours cannot be read");
            continue;
        }
        for (int k = 0; k < ElementByteCount[e]; ++k) {
            uint8_t colour = ElementColour(e, k);
            bool blinks = colour & 0x80;
            double ratio = ContrastRatio(colour);
            std::string verdict;
            // Compares palette indices with the blink bit left out: 0x11 and 0x91 are both
            // invisible, while 0x19 (9 on 1) goes on to the contrast test.
            if ((colour & 0x0F) == (colour >> 4 & 0x07))
                verdict = "invisible, the foreground is the background";
            else if (ratio < LeastContrast)
                verdict = "contrast " + RatioText(ratio) + ", below " + LeastContrastText();
            // A blinking colour with a verdict is counted once, as unreadable. Blinking alone adds
            // a line but leaves the count as it is.
            if (!verdict.empty()) {
                ++findings.unreadable;
                if (blinks) verdict += ", and it blinks";
            } else if (blinks) {
                verdict = "note: it blinks, so its text shows half of the time";
            } else {
                continue;
            }
            findings.lines.push_back(ElementByteLabel(labels, e, k) + ": " + ShownColour(colour) + ": " + verdict);
        }
    }
    return findings;
}
