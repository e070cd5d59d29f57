/*
 * Reads a picture of a text screen, SVG or HTML, back into 80 x 25 cells and compares them with
 * video memory. The parsers search for the exact shapes they expect and are no general markup
 * readers. Whatever does not fit is noted in the picture's problem text, which ComparePicture
 * returns before it looks at a single cell. The parsers also count how often each cell got a
 * background and a text, so the comparison finds cells left out or drawn twice, not just wrong
 * colours.
 */
#include "tool/picture_parse.h"

#include <cstdlib>

#include "platform/code_page_437.h"
#include "platform/pc_palette.h"

namespace {

// 80 columns of 9 and 25 rows of 18 make the 720 x 450 that ParseSvgPicture asks for.
constexpr int CellWidth = 9, CellHeight = 18;

// The value of name="..." in a start tag, or "" when it is missing.
std::string Attribute(const std::string& tag, const std::string& name) {
    // The space in front keeps a short name from matching the tail of a longer one.
    size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return "";
    // The three extra characters are the space, the equals sign and the opening quote.
    at += name.size() + 3;
    return tag.substr(at, tag.find('"', at) - at);
}

uint32_t Colour(const std::string& hex) {
    // Lies above 0xFFFFFF, the largest value six hex digits can give, so a malformed colour cannot
    // pass for a real one.
    if (hex.size() != 7 || hex[0] != '#') return 0xFFFFFFFF;
    return uint32_t(std::strtoul(hex.c_str() + 1, nullptr, 16));
}

// Text content: UTF-8 with &amp; &lt; &gt; into characters.
std::u32string Characters(const std::string& text, std::string* problem) {
    std::u32string out;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '&') {
            size_t end = text.find(';', at);
            // Without a semicolon the entity is empty, which matches none of the three and is
            // reported; the text then ends here.
            std::string entity = text.substr(at, end == std::string::npos ? 0 : end - at + 1);
            if (entity == "&amp;")
                out += U'&';
            else if (entity == "&lt;")
                out += U'<';
            else if (entity == "&gt;")
                out += U'>';
            else
                *problem = "unknown reference '" + text.substr(at, 8) + "'";
            at = end == std::string::npos ? text.size() : end + 1;
            continue;
        }
        if (text[at] == '<') *problem = "markup inside a text";
        char32_t character;
        int length = DecodeUtf8(text.data() + at, int(text.size() - at), &character);
        // A length of 0 would never move at forward, so the loop has to be left.
        if (length == 0) {
            *problem = "invalid UTF-8";
            return out;
        }
        out += character;
        at += size_t(length);
    }
    return out;
}

void SvgRect(const std::string& tag, Picture* picture) {
    // atoi makes 0 of a missing attribute: a missing x means column 0, while a missing width or
    // height is refused below.
    int x = std::atoi(Attribute(tag, "x").c_str()), y = std::atoi(Attribute(tag, "y").c_str());
    int width = std::atoi(Attribute(tag, "width").c_str()), height = std::atoi(Attribute(tag, "height").c_str());
    if (x % CellWidth || width % CellWidth || y % CellHeight || height != CellHeight || width <= 0 ||
        x + width > 80 * CellWidth || y >= 25 * CellHeight) {
        picture->problem = "a rectangle off the cells: " + tag;
        return;
    }
    // x 18 and width 27 fill columns 2, 3 and 4.
    for (int c = x / CellWidth; c < (x + width) / CellWidth; ++c) {
        PictureCell& cell = picture->cells[y / CellHeight][c];
        cell.background = Colour(Attribute(tag, "fill"));
        ++cell.backgrounds;
    }
}

void SvgText(const std::string& tag, const std::string& content, Picture* picture) {
    std::u32string characters = Characters(content, &picture->problem);
    std::string xs = Attribute(tag, "x");
    int y = std::atoi(Attribute(tag, "y").c_str());
    // The division takes any y within the row's 18 pixels: 32 gives row 1.
    int row = y / CellHeight;
    const char* at = xs.c_str();
    for (char32_t character : characters) {
        char* end;
        long x = std::strtol(at, &end, 10);
        // end equals at when no number could be read, so this also catches a list with fewer
        // positions than characters.
        if (end == at || x % CellWidth || x < 0 || x >= 80 * CellWidth || row >= 25) {
            picture->problem = "a text off the cells: " + tag;
            return;
        }
        at = end;
        PictureCell& cell = picture->cells[row][x / CellWidth];
        cell.character = character;
        cell.foreground = Colour(Attribute(tag, "fill"));
        cell.blink = Attribute(tag, "class") == "blink";
        ++cell.texts;
    }
    // strtol stops right behind the last number, so anything left over, even a space, is reported.
    if (*at) picture->problem = "more x positions than characters: " + tag;
}

bool BlankByte(uint8_t byte) {
    char32_t character = Cp437ToUnicode(byte);
    return character == U' ' || character == 0xA0;
}

std::string Where(int row, int column) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + ": ";
}

}  // namespace

Picture ParseSvgPicture(const std::string& svg) {
    Picture picture;
    // An SVG has no lines to count, so the row count is set here and the size in the start tag is
    // checked instead.
    picture.rows = 25;
    if (svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"450\"", 0) != 0)
        picture.problem = "not an SVG of 720 x 450";
    for (size_t at = svg.find("<rect "); at != std::string::npos; at = svg.find("<rect ", at + 1))
        SvgRect(svg.substr(at, svg.find("/>", at) - at), &picture);
    for (size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
        size_t open = svg.find('>', at), close = svg.find("</text>", at);
        if (open == std::string::npos || close == std::string::npos) {
            picture.problem = "an unclosed text";
            break;
        }
        SvgText(svg.substr(at, open - at), svg.substr(open + 1, close - open - 1), &picture);
    }
    return picture;
}

Picture ParseHtmlPicture(const std::string& html) {
    Picture picture;
    size_t at = html.find("<pre>"), end = html.find("</pre>");
    if (at == std::string::npos || end == std::string::npos) {
        picture.problem = "no <pre>";
        return picture;
    }
    at += 5;
    int row = 0, column = 0;
    while (at < end) {
        if (html[at] == '\n') {
            ++row, column = 0, ++at;
            continue;
        }
        if (html.compare(at, 6, "<span ") != 0) {
            picture.problem = "text outside a span in row " + std::to_string(row + 1);
            return picture;
        }
        size_t open = html.find('>', at), close = html.find("</span>", at);
        std::string tag = html.substr(at, open - at), style = Attribute(tag, "style");
        std::u32string characters = Characters(html.substr(open + 1, close - open - 1), &picture.problem);
        // style="color:#RRGGBB;background:#RRGGBB"
        if (style.size() != 32 || style.compare(0, 6, "color:") || style.compare(13, 12, ";background:")) {
            picture.problem = "a span of another style: " + tag;
            return picture;
        }
        // The column runs on from span to span and starts again only at a newline.
        for (char32_t character : characters) {
            if (row >= 25 || column >= 80) {
                picture.problem = "a cell beyond 80 x 25";
                return picture;
            }
            PictureCell& cell = picture.cells[row][column++];
            cell.character = character;
            cell.foreground = Colour(style.substr(6, 7));
            cell.background = Colour(style.substr(25, 7));
            cell.blink = Attribute(tag, "class") == "blink";
            ++cell.texts, ++cell.backgrounds;
        }
        at = close + 7;
    }
    // Newlines separate rows, so 24 of them make 25; one more before the closing tag would count
    // as a 26th row.
    picture.rows = row + 1;
    return picture;
}

// Returns the first difference, row by row, or "" when all cells agree. With blanksHaveText false
// a blank cell must have no text at all.
std::string ComparePicture(const Picture& picture, const uint8_t* video, bool blanksHaveText) {
    if (!picture.problem.empty()) return picture.problem;
    if (picture.rows != 25) return std::to_string(picture.rows) + " rows";
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column) {
            const PictureCell& cell = picture.cells[row][column];
            uint8_t byte = video[(row * 80 + column) * 2], attribute = video[(row * 80 + column) * 2 + 1];
            bool text = blanksHaveText || !BlankByte(byte);
            if (cell.backgrounds != 1) return Where(row, column) + std::to_string(cell.backgrounds) + " backgrounds";
            // Bit 7 is the blink flag and is masked off: 0x9E is background 1, foreground 14,
            // blinking.
            if (cell.background != PcPalette[attribute >> 4 & 7]) return Where(row, column) + "background";
            if (cell.texts != (text ? 1 : 0)) return Where(row, column) + std::to_string(cell.texts) + " texts";
            // With no text drawn, the cell has no character, foreground or blink to compare.
            if (!text) continue;
            if (cell.character != Cp437ToUnicode(byte))
                return Where(row, column) + "character U+" + std::to_string(cell.character) + " for byte " +
                       std::to_string(byte);
            if (cell.foreground != PcPalette[attribute & 15]) return Where(row, column) + "foreground";
            if (cell.blink != ((attribute & 0x80) != 0)) return Where(row, column) + "blink";
        }
    return "";
}
