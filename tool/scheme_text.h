// The text form of a scheme file: every one of its 1326 bytes, with the
// colours named, in a form that can be edited and built back.
#pragma once

#include <cstdint>
#include <string>

// The text form of a scheme file's bytes.
std::string DumpSchemeText(const uint8_t* bytes);

// Builds the file's bytes from a text form. Bytes that the text does not
// set are 0. On failure returns 0 with the line number and the message.
int BuildSchemeText(const std::string& text, uint8_t* bytes, int* errorLine, std::string* error);

// Applies a text form to a file's bytes: what the text sets changes, every
// other byte stays. On failure returns 0 with the line number and the
// message; the bytes may then be changed in part.
int EditSchemeText(const std::string& text, uint8_t* bytes, int* errorLine, std::string* error);
