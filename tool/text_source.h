// The catalogue source: UTF-8 text, one catalogue text a line.
//
//   # a comment; blank lines are skipped
//   NUMBER resident "TEXT"     held in memory for the whole run
//   NUMBER demand   "TEXT"     read from the file when it is shown
//
// TEXT is in double quotes so that leading and trailing spaces count.
// Inside it, \" is a quote, \\ a backslash and \xHH the code page 437
// byte HH (the markers 1B and 1C, and any other byte without a printable
// glyph). Every other character must exist in code page 437; the glyphs
// of the markers (U+2190 and U+221F) are refused, as they would not show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CatalogueText {
    uint16_t number = 0;
    bool onDemand = false;
    std::string bytes;  // code page 437, without the zero byte
    int line = 0;       // source line, 0 when read from a catalogue
};

// Errors that one source reports at most; a last line counts the rest.
constexpr int SourceErrorLimit = 20;

// Parses a whole source. On failure returns false with one line "NAME:LINE:
// what is wrong" for each bad line, up to the limit.
bool ParseTextSource(const std::string& source, const std::string& name, std::vector<CatalogueText>* texts,
                     std::vector<std::string>* errors);
// The same with the first error only.
bool ParseTextSource(const std::string& source, const std::string& name, std::vector<CatalogueText>* texts,
                     std::string* error);

// The source line of one text, without the line feed.
std::string FormatTextLine(const CatalogueText& text);
