// The text form of a scheme file: every one of its 1326 bytes, with the
// colours named, in a form that can be edited and built back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ElementLabels;

// The text form of a scheme file's bytes; with labels, the catalogue's
// names of elements and settings stand in the comments.
std::string DumpSchemeText(const uint8_t* bytes, const ElementLabels* labels = nullptr);

struct SchemeTextError {
    int line;
    std::string message;
};

// Errors reported at most, and a last one that counts the rest.
constexpr int SchemeTextErrorLimit = 20;

// Builds the file's bytes from a text form. The header holds the section
// offsets unless the text sets it; other bytes that the text does not set
// are 0. On failure returns 0 with every error (up to the limit) in line
// order.
int BuildSchemeText(const std::string& text, uint8_t* bytes, std::vector<SchemeTextError>* errors);
// The same with the first error only.
int BuildSchemeText(const std::string& text, uint8_t* bytes, int* errorLine, std::string* error);

// Applies a text form to a file's bytes: what the text sets changes, every
// other byte stays. On failure returns 0 with the line number and the
// message; the bytes may then be changed in part.
int EditSchemeText(const std::string& text, uint8_t* bytes, int* errorLine, std::string* error);
