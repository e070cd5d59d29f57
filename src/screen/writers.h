// Text and attribute writers into the DrawTarget.
#pragma once

#include <cstdint>

void PutText(const char* text);
void PutChar(uint8_t character);
void WriteText(int column, int row, const char* text);
void PutTextInPlace(const char* text);
void ShowBottomLine(const char* text);
void ClearRows(int firstRow, int lastRow);
void ClearBox(int column, int row, int height, int width);
void PaintBox(int column, int row, int height, int width, uint8_t attribute);
// 0-based, inclusive coordinates.
void ScrollUp(int left, int top, int right, int bottom, int lines, uint8_t attribute);
void ScrollDown(int left, int top, int right, int bottom, int lines, uint8_t attribute);
void FillBackdrop();
void FillSideBackdrop();
