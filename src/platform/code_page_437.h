// Code page 437, the character set of the text screen, and Unicode.
#pragma once

#include <cstdint>

// The glyph of a screen byte; bytes 01..1F and 7F have their graphic forms
// (18 is an up arrow), byte 00 shows as a space.
char32_t Cp437ToUnicode(uint8_t byte);
// The byte of a character, or -1 when code page 437 lacks it. ASCII maps to
// itself (control characters included); the graphic forms of 01..1F and 7F
// map to those bytes.
int UnicodeToCp437(char32_t character);
// The byte a typed character gives: its own, or that of its narrow form
// for the full-width forms an input method types (ASCII, the ideographic
// space, cent, pound, not and yen); -1 when there is none.
int TypedCp437(char32_t character);
// Appends the UTF-8 form of a character to out; returns the new end.
char* AppendUtf8(char* out, char32_t character);
// Decodes one UTF-8 character from text[0..length); returns its length in
// bytes (0 when the sequence is invalid or incomplete) and stores it.
int DecodeUtf8(const char* text, int length, char32_t* character);
