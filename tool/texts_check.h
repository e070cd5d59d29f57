// Which texts of a catalogue are too long for their places on the
// editor's screens; the rooms come from catalogue/text_numbers.h.
#pragma once

#include <string>
#include <vector>

#include "text_source.h"

// One line for each text and place it does not fit: "NAME: text 7 (back
// lines of the element menus) is 33 characters long; its place holds 23",
// with "NAME:LINE:" for texts read from a source. Colour markers take no
// cell.
std::vector<std::string> TextsTooLong(const std::vector<CatalogueText>& texts, const std::string& name);
