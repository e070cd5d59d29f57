// Building a text catalogue (.tex) from its texts, and reading one back.
#pragma once

#include <string>
#include <vector>

#include "text_source.h"

// Lays the texts out in number order: long form (resident block, on-demand
// area, resident index, disk index) or, with shortForm, the short form,
// which has no on-demand texts. On failure returns false with a one-line
// error that starts with name, the source's name.
bool BuildTextFile(const std::vector<CatalogueText>& texts, bool shortForm, const std::string& name, std::string* bytes,
                   std::string* error);

// Why BuildTextFile refuses text, which follows previous (or null) in
// number order: "is given twice (first on line 3)" and the like, to follow
// "text N". "" when the text may be built.
std::string TextRefusal(const CatalogueText& text, const CatalogueText* previous, bool shortForm);

struct TextFileContents {
    bool shortForm = false;
    std::vector<CatalogueText> texts;   // in number order, resident first on a tie
    std::vector<std::string> problems;  // entries that designate no text
};

// Reads a catalogue from its bytes without trusting any size or offset in
// it. Returns false with a one-line error when its header or indexes do not
// fit the file; entries that point nowhere go to problems.
bool ReadTextFile(const std::string& bytes, TextFileContents* contents, std::string* error);
