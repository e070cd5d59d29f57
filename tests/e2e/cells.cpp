// hkf_cells: an 80 x 25 screen as one line per cell, so that what a terminal
// shows can be compared cell by cell with what hkftool show draws.
//   hkf_cells pane        reads tmux capture-pane -p -e -N
//   hkf_cells show DEPTH [blanks]
//                         reads hkftool show --format ansi (24-bit colours)
//                         and maps each cell's PC colours as the editor does
//                         on a terminal of DEPTH colours (256 or 8)
//   hkf_cells xterm DEPTH SVG
//                         reads xterm's print of its screen (printAttributes
//                         2); xterm leaves out the erased cells at a line's
//                         end, so their backgrounds come from its SVG dump
//                         SVG, as colours of a terminal of DEPTH colours
// With xterm and with "blanks", a blank cell (a space neither reversed nor
// underlined) shows only its background: xterm keeps no foreground or blink
// for erased cells. Its foreground is "-", its attributes "-".
// Each line is "row column glyph foreground background attributes", split by
// tabs: rows and columns from 0, colours as terminal colour numbers or
// "default", attributes a comma list (bold, blink, reverse, underline,
// invisible) or "-". Cells a line of the input does not reach are spaces in
// the default colours.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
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
constexpr long Blank = -2;  // the foreground of a blank that shows its background only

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
std::vector<std::vector<Cell>> ReadScreen(std::istream& in, std::vector<int>* lengths = nullptr) {
    std::vector<std::vector<Cell>> screen(Rows, std::vector<Cell>(Columns));
    if (lengths) lengths->assign(Rows, 0);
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
                i += line.compare(i, 2, "\x1b#") == 0 ? 3 : 2;  // ESC # 5 starts each line of xterm's print
                continue;
            }
            if (line[i] == '\r') break;
            char32_t character;
            int length = DecodeUtf8(line.data() + i, int(line.size() - i), &character);
            if (length == 0) length = 1;
            if (column < Columns) screen[row][column] = Cell{line.substr(i, size_t(length)), pen};
            ++column;
            i += size_t(length);
        }
        if (lengths) (*lengths)[row] = column;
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

// The colours xterm gives the first sixteen entries of its palette.
constexpr uint32_t XtermColours[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
                                       0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

uint32_t XtermRgb(int index) {
    if (index < 16) return XtermColours[index];
    if (index >= 232) {
        uint32_t grey = uint32_t(8 + 10 * (index - 232));
        return grey << 16 | grey << 8 | grey;
    }
    constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
    int cube = index - 16;
    return uint32_t(levels[cube / 36]) << 16 | uint32_t(levels[cube / 6 % 6]) << 8 | uint32_t(levels[cube % 6]);
}

// "rgb(r%, g%, b%)" of the SVG dump as 0xRRGGBB.
uint32_t SvgRgb(const std::string& text) {
    double r = 0, g = 0, b = 0;
    std::sscanf(text.c_str(), "rgb(%lf%%, %lf%%, %lf%%)", &r, &g, &b);
    auto level = [](double percent) { return uint32_t(std::lround(percent * 255 / 100)); };
    return level(r) << 16 | level(g) << 8 | level(b);
}

// A colour of the SVG dump as the terminal colour it shows: the window's
// background is the default, then the colours the editor uses at depth.
long SvgColour(uint32_t rgb, uint32_t window, ColourDepth depth) {
    if (rgb == window) return Default;
    int first = depth == ColourDepth::Eight ? 0 : 16, last = depth == ColourDepth::Eight ? 7 : 255;
    for (int index = first; index <= last; ++index)
        if (XtermRgb(index) == rgb) return index;
    return Rgb | long(rgb);
}

// The background of every cell from xterm's SVG dump (rectangles of one
// row each, a cell as wide as the window's width less 4, by 80).
bool ReadSvgBackgrounds(const std::string& path, ColourDepth depth, std::vector<std::vector<long>>* backgrounds) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    std::string svg = text.str();
    std::smatch box;
    if (!std::regex_search(svg, box, std::regex("viewBox='0 0 ([0-9]+) ([0-9]+)'"))) return false;
    double width = (std::stod(box[1]) - 4) / Columns, height = (std::stod(box[2]) - 4) / Rows;
    std::regex rect(
        "<rect x='([0-9.]+)' y='([0-9.]+)' (?:height='([0-9.]+)' )?width='([0-9.]+)'"
        "(?: height='[0-9.]+')? fill='([^']+)'/>");
    backgrounds->assign(Rows, std::vector<long>(Columns, Default));
    uint32_t window = 0;
    int seen = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        uint32_t rgb = SvgRgb(m[5]);
        if (++seen <= 2) {  // the border, then the window's background
            window = rgb;
            continue;
        }
        int row = int(std::lround((std::stod(m[2]) - 2) / height));
        int from = int(std::lround((std::stod(m[1]) - 2) / width));
        int count = int(std::lround(std::stod(m[4]) / width));
        for (int column = from; column < from + count && row < Rows && column < Columns; ++column)
            (*backgrounds)[size_t(row)][size_t(column)] = SvgColour(rgb, window, depth);
    }
    return seen > 2;
}

// A blank shows its background only.
void ClearBlank(Cell* cell) {
    if (cell->glyph != " " || cell->pen.reverse || cell->pen.underline) return;
    cell->pen = Pen{Default, cell->pen.background};
    cell->pen.foreground = Blank;
}

std::string ColourName(long colour) {
    if (colour == Blank) return "-";
    if (colour == Default) return "default";
    if (colour & Rgb) {
        char name[16];
        std::snprintf(name, sizeof name, "#%06lx", colour & 0xFFFFFF);
        return name;
    }
    return std::to_string(colour);
}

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
    std::fputs("usage: hkf_cells pane | hkf_cells show 256|8 [blanks] | hkf_cells xterm 256|8 SVG\n", stderr);
    return 2;
}

bool ParseDepth(const char* text, ColourDepth* depth) {
    if (std::strcmp(text, "256") == 0)
        *depth = ColourDepth::Full256;
    else if (std::strcmp(text, "8") == 0)
        *depth = ColourDepth::Eight;
    else
        return false;
    return true;
}

// xterm's print with the backgrounds of the cells it left out from its SVG dump.
int PrintXterm(ColourDepth depth, const std::string& svg) {
    std::vector<int> lengths;
    std::vector<std::vector<Cell>> screen = ReadScreen(std::cin, &lengths);
    std::vector<std::vector<long>> backgrounds;
    if (!ReadSvgBackgrounds(svg, depth, &backgrounds)) {
        std::fprintf(stderr, "hkf_cells: %s is no SVG dump of xterm\n", svg.c_str());
        return 1;
    }
    for (int row = 0; row < Rows; ++row) {
        if (lengths[size_t(row)] > Columns) {
            std::fprintf(stderr, "hkf_cells: xterm printed %d cells in row %d\n", lengths[size_t(row)], row);
            return 1;
        }
        for (int column = lengths[size_t(row)]; column < Columns; ++column)
            screen[row][column].pen.background = backgrounds[size_t(row)][size_t(column)];
    }
    for (auto& row : screen)
        for (Cell& cell : row) {
            // xterm prints bold black (SGR 1;30) as 1;90; eight colours have no 90.
            if (depth == ColourDepth::Eight && cell.pen.bold && cell.pen.foreground == 8) cell.pen.foreground = 0;
            ClearBlank(&cell);
        }
    Print(screen);
    return 0;
}

// hkftool show's picture in the editor's colours at depth.
int PrintShow(ColourDepth depth, bool blanks) {
    std::vector<std::vector<Cell>> screen = ReadScreen(std::cin);
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            if (!MapToTerminal(depth, &screen[row][column].pen)) {
                std::fprintf(stderr, "hkf_cells: cell %d,%d has no PC colours\n", row, column);
                return 1;
            }
    if (blanks)
        for (auto& row : screen)
            for (Cell& cell : row) ClearBlank(&cell);
    Print(screen);
    return 0;
}

int Run(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "pane") == 0) {
        Print(ReadScreen(std::cin));
        return 0;
    }
    ColourDepth depth;
    if (argc < 3 || !ParseDepth(argv[2], &depth)) return Usage();
    if (argc == 4 && std::strcmp(argv[1], "xterm") == 0) return PrintXterm(depth, argv[3]);
    bool blanks = argc == 4 && std::strcmp(argv[3], "blanks") == 0;
    if (std::strcmp(argv[1], "show") != 0 || (argc == 4 && !blanks) || argc > 4) return Usage();
    return PrintShow(depth, blanks);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hkf_cells: %s\n", error.what());
    } catch (...) {
        std::fputs("hkf_cells: failed\n", stderr);
    }
    return 1;
}
