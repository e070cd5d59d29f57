// In-place editor for short numeric fields.
#pragma once

#include "input/key_codes.h"

extern int InsertMode;

// Options: 0x04 leave on Left/Backspace at the first cell, 0x08 leave on
// Right at the end and on a digit typed into the last cell, 0x10 start on
// the last non-blank character, bits 6..9 the colour selector.
KeyCode EditField(char* buffer, int width, int options);
KeyCode EditFieldAt(int column, int row, char* buffer, int width, int options);
