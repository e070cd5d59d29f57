// Shows the 4000-byte text screen on the current curses screen: only the
// cells that changed since the last time, then the hardware cursor. Works on
// whatever curses screen is current (a terminal, or a pseudo-terminal or
// pipe for measurements).
#pragma once

#include <cstdint>
#include <string>

#include "platform/terminal/colour_map.h"

class TerminalDisplay {
public:
    static constexpr int Columns = 80, Rows = 25;

    // Sets up the colour pairs of the current curses screen.
    void Start(ColourDepth depth);
    ColourDepth Depth() const { return depth; }

    // Brings the terminal up to date: the changed cells, then the cursor
    // (row and column counted from 0; hidden when off the 80 x 25 image).
    void Show(const uint8_t* video, int cursorRow, int cursorColumn);
    // The next Show sends everything (the terminal was resized).
    void Invalidate();

private:
    void PutCell(int row, int column, uint8_t character, uint8_t attribute);
    void ShowNotice();

    // How each attribute is drawn: curses attributes and pair, worked out
    // once in Start.
    struct Look {
        unsigned flags = 0;
        short pair = 0;
        bool invisible = false;
    };
    Look looks[256];
    ColourDepth depth = ColourDepth::None;
    uint8_t shown[Columns * Rows * 2] = {};
    bool valid = false;
    int cursorVisible = -1;
};

// The image as text with the terminal's colour and attribute sequences, one
// line per row, for the normal screen after the program has ended.
std::string ImageAsText(const uint8_t* video, ColourDepth depth);
