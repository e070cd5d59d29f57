// The differences between two scheme files, as scheme diff lists them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "element_labels.h"

// One line per difference, in the order of the file's sections:
// "[SECTION] WHAT: OLD → NEW". Element colours are compared through each
// file's own group bases and named as colours; words are numbers, other
// bytes hexadecimal. Every byte that differs shows in some line; a changed
// layout column width is one line that counts the values following from
// it (the kind-6 widths and the columns after them). Empty when
// the files are the same. Leaves Scheme decoded from newFile.
std::vector<std::string> SchemeDifferences(const uint8_t* oldFile, const uint8_t* newFile, const ElementLabels& labels);
