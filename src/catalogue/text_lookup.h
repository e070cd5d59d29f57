// Text lookup by number: resident texts, texts read on demand, and a
// visible substitute ("~" and the number) for a missing one.
#pragma once

#include <cstdint>

#include "catalogue/text_catalogue.h"

constexpr uint32_t NotFound = 0xFFFFFFFF;

// Never fails. A resident text lives for the run; a text read on demand
// until the next text read on demand; a substitute until the next one.
const char* GetText(TextNumber number);
int FindText(TextNumber number, const char** text);
uint32_t SearchResidentIndex(TextNumber number);
uint32_t SearchDiskIndex(int file, TextNumber number);
// The character when it occurs in the text, else 0.
int CharInText(int character, const char* text);
