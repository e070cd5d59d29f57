// Frames, dividing lines with their junctions, and shadows.
#pragma once

enum FrameStyle { DoubleFrame = 1, SingleFrame = 2, HalfBlockFrame = 3 };
enum LineKind { SingleLine = 0, DoubleLine = 1 };

void DrawFrame(int column, int row, int height, int width, int style);
void DrawVerticalLine(int column, int topRow, int bottomRow, int kind);
void DrawHorizontalLine(int row, int leftColumn, int rightColumn, int kind);
void DrawShadow(int column, int row, int height, int width);
