/*
 * Replays a display's output on a grid of cells, so that a test can look at the resulting screen
 * instead of the bytes. Feed splits the bytes: control characters and escape sequences go through
 * Control, and from there to Csi, while decoded glyphs go to Print, which stores them with the
 * pen's attributes at the cursor. Cells lie row by row, and row and column count from 0. A
 * sequence that is not understood stops the replay and is left in unknown.
 */
#include "screen_replay.h"

#include <cstdlib>

namespace {

// The East Asian ambiguous-width characters among code page 437's glyphs,
// from the Unicode character database.
constexpr char32_t AmbiguousRanges[][2] = {
    {0x00A1, 0x00A1}, {0x00A7, 0x00A7}, {0x00AA, 0x00AA}, {0x00B0, 0x00B2}, {0x00B6, 0x00B7}, {0x00BA, 0x00BA},
    {0x00BC, 0x00BD}, {0x00BF, 0x00BF}, {0x00C6, 0x00C6}, {0x00DF, 0x00E1}, {0x00E6, 0x00E6}, {0x00E8, 0x00EA},
    {0x00EC, 0x00ED}, {0x00F2, 0x00F3}, {0x00F7, 0x00F7}, {0x00F9, 0x00FA}, {0x00FC, 0x00FC}, {0x0393, 0x0393},
    {0x0398, 0x0398}, {0x03A3, 0x03A3}, {0x03A6, 0x03A6}, {0x03A9, 0x03A9}, {0x03B1, 0x03B1}, {0x03B4, 0x03B5},
    {0x03C0, 0x03C0}, {0x03C3, 0x03C4}, {0x03C6, 0x03C6}, {0x2022, 0x2022}, {0x207F, 0x207F}, {0x2190, 0x2195},
    {0x221A, 0x221A}, {0x221E, 0x221F}, {0x2229, 0x2229}, {0x2248, 0x2248}, {0x2261, 0x2261}, {0x2264, 0x2265},
    {0x2500, 0x2500}, {0x2502, 0x2502}, {0x250C, 0x250C}, {0x2510, 0x2510}, {0x2514, 0x2514}, {0x2518, 0x2518},
    {0x251C, 0x251C}, {0x2524, 0x2524}, {0x252C, 0x252C}, {0x2534, 0x2534}, {0x253C, 0x253C}, {0x2550, 0x256C},
    {0x2580, 0x2580}, {0x2584, 0x2584}, {0x2588, 0x2588}, {0x258C, 0x258C}, {0x2592, 0x2593}, {0x25A0, 0x25A0},
    {0x25B2, 0x25B2}, {0x25BC, 0x25BC}, {0x25CB, 0x25CB}, {0x2640, 0x2640}, {0x2642, 0x2642}, {0x2660, 0x2660},
    {0x2663, 0x2663}, {0x2665, 0x2665}, {0x266A, 0x266A}};

// Both ends of a range belong to it: U+2551 lies within 2550 to 256C and counts, while U+2501
// falls between two entries and does not.
bool Ambiguous(char32_t glyph) {
    for (const auto& range : AmbiguousRanges)
        if (glyph >= range[0] && glyph <= range[1]) return true;
    return false;
}

}  // namespace

ScreenReplay::ScreenReplay(int rowCount, int columnCount)
    : rows(rowCount), columns(columnCount), cells(size_t(rowCount * columnCount)) {}

// Blanks the columns from from up to, but not including, to. The end is cut at the margin: on 80
// columns, erasing 10 cells from column 75 clears 75 to 79.
void ScreenReplay::Erase(int atRow, int from, int to) {
    ReplayedCell blank;
    if (backColourErase) blank.background = pen.background;  // erased cells take the background colour
    for (int c = from; c < to && c < columns; ++c) cells[size_t(atRow) * size_t(columns) + size_t(c)] = blank;
}

// Inserts cells at from when by is positive and deletes them when it is negative. Each direction
// copies so that a cell is read before it is overwritten. With 80 columns, from 10 and by 2, cell
// 79 takes 77 and so on down to 12 taking 10, then 11 and 10 become blank; with by -2, cell 10
// takes 12 and the last two become blank.
void ScreenReplay::Shift(int atRow, int from, int by) {
    ReplayedCell* line = &cells[size_t(atRow) * size_t(columns)];
    if (by > 0) {
        for (int c = columns - 1; c >= from; --c) line[c] = c - by >= from ? line[c - by] : ReplayedCell();
    } else {
        for (int c = from; c < columns; ++c) line[c] = c - by < columns ? line[c - by] : ReplayedCell();
    }
}

// On the last row the cursor stays and the contents move: the top row is dropped and a blank one
// is added below, which keeps the number of cells the same.
void ScreenReplay::NextLine() {
    column = 0;
    if (row + 1 < rows) {
        ++row;
        return;
    }
    cells.erase(cells.begin(), cells.begin() + columns);
    cells.resize(size_t(rows) * size_t(columns));
}

void ScreenReplay::Print(char32_t glyph) {
    // A glyph in the last column leaves column equal to columns, and the wrap waits for the next
    // glyph. So filling the bottom right cell does not scroll by itself, unless earlyWrap makes
    // the wrap happen at once.
    if (column >= columns) NextLine();  // the margin was reached: wrap now
    if (inserting) Shift(row, column, 1);
    ReplayedCell cell = pen;
    cell.glyph = glyph;
    cells[size_t(row) * size_t(columns) + size_t(column)] = cell;
    ++column;
    // A wide glyph also takes the cell to its right, marked WideRest; in the last column there is
    // no such cell and it takes one.
    if (ambiguousWide && Ambiguous(glyph) && column < columns) {
        cell.glyph = WideRest;
        cells[size_t(row) * size_t(columns) + size_t(column)] = cell;
        ++column;
    }
    if (earlyWrap && column >= columns && !inserting) NextLine();
    last = glyph;
}

void ScreenReplay::Graphic(const std::vector<int>& p) {
    if (p.empty()) pen = ReplayedCell();
    for (size_t i = 0; i < p.size(); ++i) {
        int n = p[i];
        if (n == 0)
            pen = ReplayedCell();
        else if (n == 1)
            pen.bold = true;
        else if (n == 4)
            pen.underline = true;
        else if (n == 5)
            pen.blink = true;
        else if (n == 7)
            pen.reverse = true;
        else if (n == 22)
            pen.bold = false;
        else if (n == 24)
            pen.underline = false;
        else if (n == 25)
            pen.blink = false;
        else if (n == 27)
            pen.reverse = false;
        else if (n >= 30 && n <= 37)
            pen.foreground = n - 30;
        else if (n >= 40 && n <= 47)
            pen.background = n - 40;
        else if (n >= 90 && n <= 97)
            pen.foreground = n - 90 + 8;
        else if (n >= 100 && n <= 107)
            pen.background = n - 100 + 8;
        else if (n == 39)
            pen.foreground = -1;
        else if (n == 49)
            pen.background = -1;
        else if ((n == 38 || n == 48) && i + 2 < p.size() && p[i + 1] == 5) {
            (n == 38 ? pen.foreground : pen.background) = p[i + 2];
            // Steps over the 5 and the colour number, which would otherwise be read as codes of
            // their own: in 38;5;1 they would switch on blinking and bold.
            i += 2;
        }
    }
}

// Takes a sequence without its ESC [ but with its final byte, so s is never empty. For 12;40H, p
// becomes 12 and 40 and the cursor goes to row 11, column 39. A final byte without a case, such as
// the n of 6n, gives false.
bool ScreenReplay::Csi(const std::string& s) {
    char final = s.back();
    bool privateMode = s[0] == '?';
    std::vector<int> p;
    const char* at = s.c_str() + (privateMode ? 1 : 0);
    while (*at >= '0' && *at <= '9') {
        p.push_back(int(std::strtol(at, const_cast<char**>(&at), 10)));
        if (*at == ';') ++at;
    }
    // modes set, saved and restored; the cursor's shape
    if (privateMode) return final == 'h' || final == 'l' || final == 's' || final == 'r' || final == 'c';
    // A missing parameter and a 0 both take the default, so H alone goes to the top left and 0C
    // moves one column.
    auto arg = [&](size_t i, int otherwise) { return i < p.size() && p[i] > 0 ? p[i] : otherwise; };
    switch (final) {
    case 'H':
    case 'f':
        row = arg(0, 1) - 1;
        column = arg(1, 1) - 1;
        return true;
    case 'd': row = arg(0, 1) - 1; return true;
    case 'G':
    case '`': column = arg(0, 1) - 1; return true;
    case 'A': row -= arg(0, 1); return true;
    case 'B': row += arg(0, 1); return true;
    case 'C': column += arg(0, 1); return true;
    case 'D': column -= arg(0, 1); return true;
    case 'X': Erase(row, column, column + arg(0, 1)); return true;
    case 'K': {
        int mode = p.empty() ? 0 : p[0];
        if (mode == 0)
            Erase(row, column, columns);
        else if (mode == 1)
            Erase(row, 0, column + 1);
        else
            Erase(row, 0, columns);
        return true;
    }
    case 'J': {
        int mode = p.empty() ? 0 : p[0];
        // The loop clears whole rows; the cursor's own row is then cleared in part. With mode 0 at
        // row 3, column 5, rows 4 and below go entirely, and row 3 from column 5 on.
        for (int r = 0; r < rows; ++r) {
            if (mode == 2 || (mode == 0 && r > row) || (mode == 1 && r < row)) Erase(r, 0, columns);
        }
        if (mode == 0) Erase(row, column, columns);
        if (mode == 1) Erase(row, 0, column + 1);
        return true;
    }
    case '@': Shift(row, column, arg(0, 1)); return true;
    case 'P': Shift(row, column, -arg(0, 1)); return true;
    case 'b':
        // Repeats the glyph printed last, so one glyph followed by 9b gives ten; before anything
        // has been printed, last is 0 and nothing happens.
        for (int i = 0; i < arg(0, 1) && last; ++i) Print(last);
        return true;
    case 'm': Graphic(p); return true;
    case 'r': row = column = 0; return true;
    case 'h':
    case 'l':
        if (arg(0, 0) == 4) inserting = final == 'h';
        return true;
    case 't': return true;
    default: return false;
    }
}

// Handles one control character or escape sequence and moves at past it. The branches leave at on
// the last byte they used, and the step at the end goes beyond it. A sequence that breaks off at
// the end of bytes gives false without setting unknown; nothing is held over for the next Feed.
bool ScreenReplay::Control(const std::string& bytes, size_t& at) {
    char byte = bytes[at];
    if (byte == '\r')
        column = 0;
    else if (byte == '\n')
        row = row + 1 < rows ? row + 1 : row;
    else if (byte == '\b')
        column = column > 0 ? column - 1 : 0;
    else if (byte == '\x0e' || byte == '\x0f' || byte == '\0') {
    } else if (byte == '\x1b') {
        if (at + 1 >= bytes.size()) return false;
        char next = bytes[at + 1];
        if (next == '\x1b') {                                                // cut short: the next sequence begins
        } else if ((next == '(' || next == ')') && at + 2 < bytes.size()) {  // character sets: the glyphs come as UTF-8
            at += 2;
        } else if (next == '=' || next == '>') {
            at += 1;
        } else if (next == '[') {
            size_t end = at + 2;
            while (end < bytes.size() && !(bytes[end] >= '@' && bytes[end] <= '~') && bytes[end] != '\x1b') ++end;
            if (end >= bytes.size()) return false;
            if (bytes[end] == '\x1b') {  // cut short: the next sequence begins
                // Returns with at on the new ESC itself; the usual step forward would lose it and
                // print the rest of its sequence as text.
                at = end;
                return true;
            }
            std::string sequence = bytes.substr(at + 2, end - at - 1);
            if (!Csi(sequence)) {
                unknown = "CSI " + sequence;
                return false;
            }
            at = end;
        } else {
            unknown = std::string("ESC ") + next;
            return false;
        }
    } else {
        unknown = "control " + std::to_string(int(byte));
        return false;
    }
    ++at;
    return true;
}

bool ScreenReplay::Feed(const std::string& bytes) {
    for (size_t at = 0; at < bytes.size();) {
        unsigned char byte = (unsigned char)bytes[at];
        if (byte < 0x20 || byte == 0x7f) {
            if (!Control(bytes, at)) return false;
            continue;
        }
        int more = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        // The mask keeps the lead byte's payload bits, and each following byte adds six. For E2 94
        // 80, more is 2: E2 gives 2, then 94 makes it 0x94, and 80 makes it 0x2500.
        char32_t glyph = more == 0 ? byte : byte & (0x3F >> more);
        int i = 1;
        for (; i <= more && at + size_t(i) < bytes.size() && ((unsigned char)bytes[at + size_t(i)] & 0xC0) == 0x80; ++i)
            glyph = (glyph << 6) | ((unsigned char)bytes[at + size_t(i)] & 0x3F);
        // Only the bytes used are passed over. If ESC follows E2 94, at moves by 2, U+FFFD is
        // printed and the ESC is handled next.
        at += size_t(i);
        Print(i == more + 1 ? glyph : U'\uFFFD');  // cut short
    }
    return true;
}
