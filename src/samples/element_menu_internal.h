// The element menu window that every element screen opens on the left.
#pragma once

// Columns 4 to 29, rows 6 to 9 + lines: the title on row 7 in the bar
// colour, a divider on row 8, and room for the menu lines on rows 9 to
// 8 + lines, which the caller writes at column 6. Any earlier menu window
// and its shadow are shaded over first. Leaves CurrentAttribute MenuColour.
void OpenElementMenu(const char* title, int lines);

// A menu line's label starts here, with MenuLabelRoom up to the frame.
constexpr int MenuLabelColumn = 6;
// A menu line's label text at column 6 of row, cut at the frame; text 0
// writes nothing.
void WriteMenuLabel(int row, unsigned label);
