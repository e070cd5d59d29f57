// How scheme diff and scheme check name an element: its number and its
// name, which is the element list's name from a catalogue when one is
// given, else hkftool's own description.
#pragma once

#include <string>

#include "scheme/colour_scheme.h"
#include "scheme/scheme_layout.h"

struct ElementLabels {
    std::string name[ElementCount];  // UTF-8, without control characters
    // The settings screen's labels of firstNumber, secondNumber,
    // firstSwitch and secondSwitch; empty without a catalogue.
    std::string setting[4];
};

// hkftool's own descriptions ("statement list").
void DefaultElementLabels(ElementLabels* labels);

// The names that the editor shows with the catalogue at path, cut as the
// element list cuts them; an element whose text is missing or empty keeps
// its description. On failure returns false with a one-line error.
bool ReadElementLabels(const std::string& path, ElementLabels* labels, std::string* error);

// The label of a [settings] field from the catalogue, or "".
const std::string& SettingLabel(const ElementLabels& labels, const SchemeField& field);

// The labels from --texts, else from FoundCatalogue() when it can be read,
// else DefaultElementLabels. False with a one-line error when --texts
// cannot be read.
bool ReadLabelsFor(const std::string* texts, ElementLabels* labels, std::string* error);

// "element 9 (Statement list)".
std::string ElementLabel(const ElementLabels& labels, int element);

// "element 9 (Statement list) byte 2, row 12 (C2)": one of its colours.
std::string ElementByteLabel(const ElementLabels& labels, int element, int k);
