// Element colours whose text cannot be read, as scheme check lists them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "element_labels.h"

// The contrast ratio (1 to 21) of an attribute's foreground against its
// background, from the relative luminance of their PC colours.
double ContrastRatio(uint8_t attribute);

// Below this ratio a colour counts as unreadable.
constexpr double LeastContrast = 3.0;

struct ColourFindings {
    std::vector<std::string> lines;  // one per finding, in element order
    int unreadable = 0;              // lines that are not mere notes
};

// Every colour of every element that has colours, judged: foreground the
// same as background (invisible) or a contrast below LeastContrast is
// unreadable; a blinking colour that is readable gets a note, as its text
// shows only half of the time. An element whose group base reaches past
// the attribute bytes (see ElementInRange) is one unreadable line.
// Leaves Scheme decoded from file.
ColourFindings CheckSchemeColours(const uint8_t* file, const ElementLabels& labels);
