#include "platform/terminal/display.h"

#include <cstdio>
#include <cstring>

#include "platform/code_page_437.h"
#include "platform/terminal/curses_include.h"

void TerminalDisplay::Start(ColourDepth colourDepth) {
    depth = colourDepth;
    valid = false;
    cursorVisible = -1;
    for (int attribute = 0; attribute < 256; ++attribute) {
        CellStyle style = StyleOfAttribute(uint8_t(attribute), depth);
        attr_t flags = A_NORMAL;
        if (style.bold) flags |= A_BOLD;
        if (style.blink) flags |= A_BLINK;
        if (style.reverse) flags |= A_REVERSE;
        if (style.underline) flags |= A_UNDERLINE;
        if (style.invisible) flags &= A_BLINK;
        looks[attribute] = {unsigned(flags), short(PairOfAttribute(uint8_t(attribute), depth)), style.invisible};
    }
    if (depth == ColourDepth::None) return;
    start_color();
    bool made[129] = {};
    for (int attribute = 0; attribute < 128; ++attribute) {
        CellStyle style = StyleOfAttribute(uint8_t(attribute), depth);
        int pair = PairOfAttribute(uint8_t(attribute), depth);
        if (pair == 0 || made[pair]) continue;  // each pair once: curses leaks on redefinition
        made[pair] = true;
        init_pair(short(pair), short(style.foreground), short(style.background));
    }
    // Pair 0: at Eight black on black, as attribute 00; otherwise, outside
    // the image only, the terminal's own colours. Set after the pairs: the
    // other order makes curses leak a pair's bookkeeping.
    if (depth == ColourDepth::Eight) assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    else use_default_colors();
}

void TerminalDisplay::Invalidate() { valid = false; }

void TerminalDisplay::PutCell(int row, int column, uint8_t character, uint8_t attribute) {
    const Look& look = looks[attribute];
    wchar_t glyph[2] = {wchar_t(look.invisible ? U' ' : Cp437ToUnicode(character)), 0};
    cchar_t cell;
    setcchar(&cell, glyph, attr_t(look.flags), look.pair, nullptr);
    mvwadd_wch(stdscr, row, column, &cell);
}

void TerminalDisplay::ShowNotice() {
    char notice[96];
    std::snprintf(notice, sizeof notice, "The terminal is %d x %d; make it at least %d x %d.",
                  COLS, LINES, Columns, Rows);
    werase(stdscr);
    mvwaddnstr(stdscr, 0, 0, notice, COLS);
    curs_set(0);
    cursorVisible = 0;
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalDisplay::Show(const uint8_t* video, int cursorRow, int cursorColumn) {
    if (LINES < Rows || COLS < Columns) {
        valid = false;
        return ShowNotice();
    }
    if (!valid) {
        werase(stdscr);
        clearok(curscr, TRUE);
    }
    for (int row = 0; row < Rows; ++row) {
        int start = row * Columns * 2;
        if (valid && std::memcmp(video + start, shown + start, Columns * 2) == 0) continue;
        for (int column = 0; column < Columns; ++column) {
            int at = start + column * 2;
            if (valid && video[at] == shown[at] && video[at + 1] == shown[at + 1]) continue;
            PutCell(row, column, video[at], video[at + 1]);
        }
    }
    std::memcpy(shown, video, sizeof shown);
    valid = true;
    int visible = cursorRow >= 0 && cursorRow < Rows && cursorColumn >= 0 && cursorColumn < Columns;
    if (visible != cursorVisible) {
        curs_set(visible);
        cursorVisible = visible;
    }
    if (visible) wmove(stdscr, cursorRow, cursorColumn);
    wnoutrefresh(stdscr);
    doupdate();
}

namespace {

void AppendCapability(std::string& out, const char* name) {
    if (const char* value = TerminfoString(name)) out += value;
}

void AppendColour(std::string& out, const char* name, int colour) {
    if (const char* format = TerminfoString(name)) out += tiparm(format, colour);
}

}  // namespace

std::string ImageAsText(const uint8_t* video, ColourDepth depth) {
    std::string out;
    for (int row = 0; row < TerminalDisplay::Rows; ++row) {
        int previous = -1;
        for (int column = 0; column < TerminalDisplay::Columns; ++column) {
            const uint8_t* cell = video + 2 * (row * TerminalDisplay::Columns + column);
            if (cell[1] != previous) {
                previous = cell[1];
                CellStyle style = StyleOfAttribute(cell[1], depth);
                AppendCapability(out, "sgr0");
                if (style.bold) AppendCapability(out, "bold");
                if (style.blink) AppendCapability(out, "blink");
                if (style.reverse) AppendCapability(out, "rev");
                if (style.underline) AppendCapability(out, "smul");
                if (depth != ColourDepth::None) {
                    AppendColour(out, "setaf", style.foreground);
                    AppendColour(out, "setab", style.background);
                }
            }
            char utf8[4];
            bool hidden = StyleOfAttribute(cell[1], depth).invisible;
            out.append(utf8, AppendUtf8(utf8, hidden ? U' ' : Cp437ToUnicode(cell[0])));
        }
        AppendCapability(out, "sgr0");
        out += "\r\n";
    }
    return out;
}
