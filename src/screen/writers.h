// Text and attribute writers into the DrawTarget.
#pragma once

#include <cstdint>

#include "platform/text_screen.h"

// Writers store into the DrawTarget from WritePosition on and move it past
// what they wrote; a text or character on row 25 takes BottomLineColour,
// anywhere else CurrentAttribute. The marker bytes 1B and 1C of a text take
// no cell.
void PutText(const char* text);
void PutChar(uint8_t character);
void WriteText(int column, int row, const char* text);
void PutTextInPlace(const char* text);
// WriteText of at most cells characters: a text too long for its window is
// cut at the window's inner edge. Marker bytes are not counted.
void WriteFitted(int column, int row, const char* text, int cells);
// WriteFitted inside a window's columns first..last: a column left of
// first moves to first, and the text is cut at last.
void WriteInside(int column, int row, const char* text, int first, int last);
// The cells a text takes on the screen: its length less the marker bytes.
int TextCells(const char* text);
// WriteText of a text given in UTF-8, stored as its code page 437 bytes
// (a character the code page lacks as "?"); for the program's own fixed
// drawings, at most one row long.
void WriteGlyphs(int column, int row, const char* utf8);
// Writes a run of count copies of one character from (column, row) on.
void WriteRun(int column, int row, uint8_t character, int count);
void ShowBottomLine(const char* text);
void ClearRows(int firstRow, int lastRow);
void ClearBox(int column, int row, int height, int width);
void PaintBox(int column, int row, int height, int width, uint8_t attribute);
// 0-based, inclusive coordinates.
void ScrollUp(int left, int top, int right, int bottom, int lines, uint8_t attribute);
void ScrollDown(int left, int top, int right, int bottom, int lines, uint8_t attribute);
// The backdrop: DarkShade cells in ShadeColour (see text_screen.h).
void FillBackdrop();
void FillSideBackdrop();
