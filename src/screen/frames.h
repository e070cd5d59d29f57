// Frames, dividing lines with their junctions, and shadows.
#pragma once

enum FrameStyle { DoubleFrame = 1, SingleFrame = 2, HalfBlockFrame = 3 };
enum LineKind { SingleLine = 0, DoubleLine = 1 };

// A frame drawn with the same arguments as a box spans one more column and
// one more row than that box: DrawFrame (4, 6, 15, 25) runs from column 4,
// row 6 to column 29, row 21, around the box ClearBox (4, 6, 15, 25) fills
// from column 4 to 28 and row 6 to 20.
void DrawFrame(int column, int row, int height, int width, int style);
void DrawVerticalLine(int column, int topRow, int bottomRow, int kind);
void DrawHorizontalLine(int row, int leftColumn, int rightColumn, int kind);
void DrawShadow(int column, int row, int height, int width);
// A window: the box cleared in CurrentAttribute, its frame and its shadow,
// all with the same arguments.
void OpenWindow(int column, int row, int height, int width, int style);
