// hkf_cells: an 80 x 25 screen as one line per cell, so that what a terminal
// shows can be compared cell by cell with what hkftool show draws.
//   hkf_cells pane        reads tmux capture-pane -p -e -N
//   hkf_cells show DEPTH  reads hkftool show --format ansi (24-bit colours)
//                         and maps each cell's PC colours as the editor does
//                         on a terminal of DEPTH colours (256 or 8)
// Each line is "row column glyph foreground background attributes", split by
// tabs: rows and columns from 0, colours as terminal colour numbers or
// "default", attributes a comma list (bold, blink, reverse, underline,
// invisible) or "-". Cells a line of the input does not reach are spaces in
// the default colours.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/code_page_437.h"
#include "platform/pc_palette.h"
#include "platform/terminal/colour_map.h"

namespace {

constexpr int Rows = 25, Columns = 80;
constexpr long Default = -1;

// The state that SGR sequences set. Colours are terminal colour numbers or,
// with the 24-bit forms, 0x1000000 | RGB.
struct Pen {
    long foreground = Default, background = Default;
    bool bold = false, blink = false, reverse = false, underline = false, invisible = false;
};
constexpr long Rgb = 0x1000000;

struct Cell {
    std::string glyph = " ";
    Pen pen;
};

std::vector<long> Parameters(const std::string& text) {
    std::vector<long> values{0};
    for (char c : text) {
        if (c == ';' || c == ':')
            values.push_back(0);
        else if (c >= '0' && c <= '9')
            values.back() = values.back() * 10 + (c - '0');
    }
    return values;
}

// An extended colour (38 or 48) from values[i] on; moves i past it.
long ExtendedColour(const std::vector<long>& values, size_t* i) {
    if (*i + 2 < values.size() && values[*i + 1] == 5) {
        *i += 2;
        return values[*i];
    }
    if (*i + 4 < values.size() && values[*i + 1] == 2) {
        long rgb = Rgb | values[*i + 2] << 16 | values[*i + 3] << 8 | values[*i + 4];
        *i += 4;
        return rgb;
    }
    return Default;
}

// One SGR parameter (with what follows it for 38 and 48) on the pen.
void ApplyParameter(const std::vector<long>& values, size_t* i, Pen* pen) {
    long v = values[*i];
    if (v >= 30 && v <= 37) pen->foreground = v - 30;
    if (v >= 40 && v <= 47) pen->background = v - 40;
    if (v >= 90 && v <= 97) pen->foreground = v - 90 + 8;
    if (v >= 100 && v <= 107) pen->background = v - 100 + 8;
    switch (v) {
    case 0: *pen = Pen{}; break;
    case 1: pen->bold = true; break;
    case 4: pen->underline = true; break;
    case 5: pen->blink = true; break;
    case 7: pen->reverse = true; break;
    case 8: pen->invisible = true; break;
    case 22: pen->bold = false; break;
    case 24: pen->underline = false; break;
    case 25: pen->blink = false; break;
    case 27: pen->reverse = false; break;
    case 28: pen->invisible = false; break;
    case 38: pen->foreground = ExtendedColour(values, i); break;
    case 39: pen->foreground = Default; break;
    case 48: pen->background = ExtendedColour(values, i); break;
    case 49: pen->background = Default; break;
    default: break;
    }
}

void ApplySgr(const std::string& text, Pen* pen) {
    std::vector<long> values = Parameters(text);
    for (size_t i = 0; i < values.size(); ++i) ApplyParameter(values, &i, pen);
}

// The screen from the input: SGR sequences set the pen (it carries over
// from one line to the next, as tmux writes it), every other escape
// sequence is skipped, every UTF-8 character is a cell.
std::vector<std::vector<Cell>> ReadScreen(std::istream& in) {
    std::vector<std::vector<Cell>> screen(Rows, std::vector<Cell>(Columns));
    Pen pen;
    std::string line;
    for (int row = 0; row < Rows && std::getline(in, line); ++row) {
        int column = 0;
        for (size_t i = 0; i < line.size();) {
            if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
                size_t end =
                    line.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", i + 2);
                if (end == std::string::npos) break;
                if (line[end] == 'm') ApplySgr(line.substr(i + 2, end - i - 2), &pen);
                i = end + 1;
                continue;
            }
            if (line[i] == '\x1b') {
                i += 2;
                continue;
            }
            char32_t character;
            int length = DecodeUtf8(line.data() + i, int(line.size() - i), &character);
            if (length == 0) length = 1;
            if (column < Columns) screen[row][column++] = Cell{line.substr(i, size_t(length)), pen};
            i += size_t(length);
        }
    }
    return screen;
}

int PcColourOf(long colour) {
    for (int pc = 0; pc < 16; ++pc)
        if (colour == (Rgb | long(PcPalette[pc]))) return pc;
    return -1;
}

// hkftool's 24-bit pen as the editor shows the same attribute at depth.
bool MapToTerminal(ColourDepth depth, Pen* pen) {
    int foreground = PcColourOf(pen->foreground), background = PcColourOf(pen->background);
    if (foreground < 0 || background < 0 || background > 7) return false;
    CellStyle style = StyleOfAttribute(uint8_t(pen->blink << 7 | background << 4 | foreground), depth);
    *pen = Pen{style.foreground, style.background, style.bold,     style.blink,
               style.reverse,    style.underline,  style.invisible};
    return true;
}

std::string ColourName(long colour) { return colour == Default ? "default" : std::to_string(colour); }

std::string Attributes(const Pen& pen) {
    std::string names;
    const std::pair<bool, const char*> flags[] = {{pen.bold, "bold"},
                                                  {pen.blink, "blink"},
                                                  {pen.reverse, "reverse"},
                                                  {pen.underline, "underline"},
                                                  {pen.invisible, "invisible"}};
    for (const auto& [on, name] : flags)
        if (on) names += (names.empty() ? "" : ",") + std::string(name);
    return names.empty() ? "-" : names;
}

void Print(const std::vector<std::vector<Cell>>& screen) {
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column) {
            const Cell& cell = screen[row][column];
            std::printf("%d\t%d\t%s\t%s\t%s\t%s\n", row, column, cell.glyph.c_str(),
                        ColourName(cell.pen.foreground).c_str(), ColourName(cell.pen.background).c_str(),
                        Attributes(cell.pen).c_str());
        }
}

int Usage() {
    std::fputs("usage: hkf_cells pane | hkf_cells show 256|8\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "pane") == 0) {
        Print(ReadScreen(std::cin));
        return 0;
    }
    if (argc != 3 || std::strcmp(argv[1], "show") != 0) return Usage();
    ColourDepth depth;
    if (std::strcmp(argv[2], "256") == 0)
        depth = ColourDepth::Full256;
    else if (std::strcmp(argv[2], "8") == 0)
        depth = ColourDepth::Eight;
    else
        return Usage();
    std::vector<std::vector<Cell>> screen = ReadScreen(std::cin);
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            if (!MapToTerminal(depth, &screen[row][column].pen)) {
                std::fprintf(stderr, "hkf_cells: cell %d,%d has no PC colours\n", row, column);
                return 1;
            }
    Print(screen);
    return 0;
}
