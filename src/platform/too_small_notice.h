// The notice that stands in for the program's screen while the terminal or
// window is smaller than 80 x 25.
#pragma once

#include <string>

// The notice for a screen of rows x columns, cut to its width.
std::string TooSmallNotice(int rows, int columns);
