// What of the video memory goes to the console, and in which form: the
// rectangle of cells that changed since the last frame, each as a glyph
// and a console attribute. Pure, for the console machine and its tests.
#pragma once

#include <cstdint>

constexpr int ConsoleColumns = 80, ConsoleRows = 25;

// Cells from (top, left) to (bottom, right), both included.
struct CellRect {
    int top = 0, left = 0, bottom = -1, right = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool operator==(const CellRect&) const = default;
};

struct ConsoleCell {
    char16_t glyph;
    uint16_t attributes;
};

// The console attribute of a PC attribute byte. The bits are the same:
// foreground blue, green, red, intensity, then the background's; bit 7,
// blink on the PC, is the console's bright background.
constexpr uint16_t ConsoleAttribute(uint8_t attribute) { return attribute; }

// The glyphs and attributes of the cells of rect, row by row, into cells
// (rect.Width() * rect.Height() of them).
void ConsoleCells(const uint8_t* video, const CellRect& rect, ConsoleCell* cells);

// The image last shown, and what changed since.
class FrameDiff {
public:
    // Whether the 4000 bytes of video differ from what was last shown, and
    // where: the smallest rectangle holding every changed cell.
    bool Changed(const uint8_t* video, CellRect* rect) const;
    // The changed cells of video are on the console: they count as shown
    // from now on. Until then they stay in the next rectangle.
    void Shown(const uint8_t* video);
    // Nothing counts as shown (a new or resized buffer).
    void Invalidate() { valid = false; }

private:
    uint8_t shown[ConsoleColumns * ConsoleRows * 2] = {};
    bool valid = false;
};
