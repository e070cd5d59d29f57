// A small xterm-like terminal for tests: replays what the display sent
// (cursor addressing, erasing, SGR colours, the repeat of the previous
// character, UTF-8 text) into cells, so that a test can check the screen a
// terminal would show and not only the bytes.
#pragma once

#include <string>
#include <vector>

struct ReplayedCell {
    char32_t glyph = U' ';
    int foreground = -1, background = -1;  // -1: the terminal's own colour
    bool bold = false, blink = false, reverse = false, underline = false;
};

class ScreenReplay {
public:
    ScreenReplay(int rows, int columns);
    // Plays the bytes; false at the first sequence it does not know, which
    // is then in unknown.
    bool Feed(const std::string& bytes);
    const ReplayedCell& At(int atRow, int atColumn) const { return cells[size_t(atRow * columns + atColumn)]; }

    std::string unknown;
    // Draws East Asian ambiguous-width characters two columns wide, as a
    // terminal set for CJK does; the second column holds WideRest.
    bool ambiguousWide = false;
    // Erased cells take the current background (bce); without it, the
    // terminal's own.
    bool backColourErase = true;
    // The cursor wraps as soon as a glyph fills the last column, scrolling
    // the screen at the bottom (auto-margin without xenl); otherwise only
    // when the next glyph comes.
    bool earlyWrap = false;
    static constexpr char32_t WideRest = 0xFFFF;

private:
    bool Control(const std::string& bytes, size_t& at);
    bool Csi(const std::string& sequence);
    void Graphic(const std::vector<int>& parameters);
    void Print(char32_t glyph);
    void Erase(int row, int from, int to);
    void NextLine();
    // Moves the cells from a column on by cells to the right (left when
    // negative), as inserting or deleting characters does.
    void Shift(int row, int from, int by);

    int rows, columns;
    int row = 0, column = 0;
    ReplayedCell pen;
    char32_t last = 0;
    bool inserting = false;
    std::vector<ReplayedCell> cells;
};
