// Outside text: hkftool's sources must be UTF-8, and what a message of
// either program quotes from outside (a file name, a line of a source)
// must not reach the terminal as control bytes.
#pragma once

#include <cstddef>
#include <string>

// The offset of the first byte of text that does not start a whole UTF-8
// character, or std::string::npos when all of text is UTF-8.
size_t InvalidUtf8At(const std::string& text);

// text with every control byte (00-1F, 7F), every control character
// U+0080-U+009F and every byte outside UTF-8 written as \xHH, byte by byte.
std::string EscapedText(const std::string& text);
