// Catalogue texts written into a window without running past its edge.
#pragma once

// Writes at most cells characters of text at (column, row); the marker
// bytes, which take no cell, are left out and not counted.
void WriteFitted(int column, int row, const char* text, int cells);
