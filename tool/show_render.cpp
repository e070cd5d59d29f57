/*
 * Turns a screen, held as pairs of character and attribute bytes, into SVG, HTML, terminal
 * sequences or plain text. RenderPicture picks the form, and each form walks the rows from the
 * top. The three coloured forms use RunEnd to join neighbouring cells that look alike, so a colour
 * is written once for a run and not for each cell. ColoursOf splits an attribute into its colours,
 * and Glyph turns a character byte into UTF-8. The functions share no state beyond the video
 * bytes, which must cover the whole screen.
 */
#include "show_render.h"

#include <cstdio>

#include "platform/code_page_437.h"
#include "platform/pc_palette.h"

namespace {

// The character is the first byte of a cell and its attribute the second: row 1, column 2 starts
// at byte (ScreenColumns + 2) * 2. Row and column are not checked.
uint8_t CharacterAt(const uint8_t* video, int row, int column) { return video[(row * ScreenColumns + column) * 2]; }
uint8_t AttributeAt(const uint8_t* video, int row, int column) { return video[(row * ScreenColumns + column) * 2 + 1]; }

std::string Hex(uint32_t rgb) {
    // '#', six digits and the terminator fill the eight bytes; the mask keeps the number to six
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", unsigned(rgb & 0xFFFFFF));
    return text;
}

// The glyph of a byte in UTF-8, with the characters that markup gives a
// meaning to written as references.
std::string Glyph(uint8_t byte, bool markup) {
    char32_t character = Cp437ToUnicode(byte);
    if (markup && character == '&') return "&amp;";
    if (markup && character == '<') return "&lt;";
    if (markup && character == '>') return "&gt;";
    char utf8[8];
    return std::string(utf8, AppendUtf8(utf8, character));
}

bool Blank(uint8_t byte) {
    char32_t character = Cp437ToUnicode(byte);
    // 0xA0 is the no-break space, which draws nothing either.
    return character == ' ' || character == 0xA0;
}

// The end of the run of cells from column on that satisfy same(column).
template <class Same>
int RunEnd(int column, Same same) {
    // The cell at column counts as matching without a test, so the result is always past column
    // and the callers' loops move on.
    int end = column + 1;
    while (end < ScreenColumns && same(end)) ++end;
    return end;
}

// With step-end the text stays visible for the first half of each period and hidden for the
// second, with no fading. SVG and HTML share this rule.
const char BlinkStyle[] = ".blink{animation:blink 1.07s step-end infinite}@keyframes blink{50%{opacity:0}}";

void SvgBackgrounds(const uint8_t* video, int row, std::string* out) {
    for (int column = 0; column < ScreenColumns;) {
        uint32_t background = ColoursOf(AttributeAt(video, row, column)).background;
        // Compares only the background, so a change of foreground or blinking does not split the
        // rectangle.
        int end = RunEnd(column, [&](int c) { return ColoursOf(AttributeAt(video, row, c)).background == background; });
        *out += "<rect x=\"" + std::to_string(column * SvgCellWidth) + "\" y=\"" + std::to_string(row * SvgCellHeight) +
                "\" width=\"" + std::to_string((end - column) * SvgCellWidth) + "\" height=\"" +
                std::to_string(SvgCellHeight) + "\" fill=\"" + Hex(background) + "\"/>\n";
        column = end;
    }
}

void SvgTexts(const uint8_t* video, int row, std::string* out) {
    for (int column = 0; column < ScreenColumns;) {
        // Blank cells need no text, since the rectangles already show their background.
        if (Blank(CharacterAt(video, row, column))) {
            ++column;
            continue;
        }
        uint8_t attribute = AttributeAt(video, row, column);
        // The mask 0x8F keeps the foreground and the blink bit and drops the background, which is
        // already painted. 0x1E and 0x2E both give 0x0E and share a run; 0x9E gives 0x8E and
        // starts a new one.
        int end = RunEnd(column, [&](int c) {
            return !Blank(CharacterAt(video, row, c)) && (AttributeAt(video, row, c) & 0x8F) == (attribute & 0x8F);
        });
        std::string xs, glyphs;
        for (int c = column; c < end; ++c) {
            // One x position for each glyph keeps it in its column even when the viewer's font has
            // another width.
            xs += (c > column ? " " : "") + std::to_string(c * SvgCellWidth);
            glyphs += Glyph(CharacterAt(video, row, c), true);
        }
        // The y of SVG text is its baseline, not its top, hence the 14 added to the top of the
        // row.
        CellColours colours = ColoursOf(attribute);
        *out += "<text x=\"" + xs + "\" y=\"" + std::to_string(row * SvgCellHeight + 14) + "\" fill=\"" +
                Hex(colours.foreground) + "\"" + (colours.blink ? " class=\"blink\"" : "") + ">" + glyphs + "</text>\n";
        column = end;
    }
}

std::string Svg(const uint8_t* video) {
    const std::string width = std::to_string(ScreenColumns * SvgCellWidth);
    const std::string height = std::to_string(ScreenRows * SvgCellHeight);
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
                      "\" viewBox=\"0 0 " + width + " " + height + "\">\n<style>" + BlinkStyle +
                      "text{font-family:'DejaVu Sans Mono',Consolas,'Liberation Mono',monospace;font-size:16px}"
                      "</style>\n<g shape-rendering=\"crispEdges\">\n";
    // SVG paints in document order, so all the rectangles come before any text; otherwise the next
    // row's background could cover parts of glyphs that reach below their cell.
    for (int row = 0; row < ScreenRows; ++row) SvgBackgrounds(video, row, &out);
    out += "</g>\n";
    for (int row = 0; row < ScreenRows; ++row) SvgTexts(video, row, &out);
    return out + "</svg>\n";
}

std::string Html(const uint8_t* video) {
    std::string out =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>hkfedit screen</title>\n<style>"
        "body{margin:0;background:#202020}"
        "pre{display:inline-block;margin:0;padding:0;background:#000000;"
        "font:16px/20px 'DejaVu Sans Mono',Consolas,'Liberation Mono',monospace}"
        // Runs as blocks of the full line height leave no gap between rows.
        "span{display:inline-block;height:20px;vertical-align:top}" +
        std::string(BlinkStyle) + "</style></head>\n<body><pre>";
    for (int row = 0; row < ScreenRows; ++row) {
        // A newline shows inside pre, so it goes between rows only, not before the first or after
        // the last.
        if (row > 0) out += "\n";
        for (int column = 0; column < ScreenColumns;) {
            uint8_t attribute = AttributeAt(video, row, column);
            // A span carries both colours and the blinking, so here the whole attribute has to
            // match.
            int end = RunEnd(column, [&](int c) { return AttributeAt(video, row, c) == attribute; });
            CellColours colours = ColoursOf(attribute);
            out += std::string("<span") + (colours.blink ? " class=\"blink\"" : "") +
                   " style=\"color:" + Hex(colours.foreground) + ";background:" + Hex(colours.background) + "\">";
            for (int c = column; c < end; ++c) out += Glyph(CharacterAt(video, row, c), true);
            out += "</span>";
            column = end;
        }
    }
    return out + "</pre></body></html>\n";
}

// Selector 38 sets the foreground and 48 the background; the 2 says that red, green and blue
// follow. Selector 38 with 0xAA5500 gives ";38;2;170;85;0".
std::string AnsiColour(int selector, uint32_t rgb) {
    return ";" + std::to_string(selector) + ";2;" + std::to_string(rgb >> 16 & 255) + ";" +
           std::to_string(rgb >> 8 & 255) + ";" + std::to_string(rgb & 255);
}

std::string Ansi(const uint8_t* video) {
    std::string out;
    for (int row = 0; row < ScreenRows; ++row) {
        for (int column = 0; column < ScreenColumns;) {
            uint8_t attribute = AttributeAt(video, row, column);
            int end = RunEnd(column, [&](int c) { return AttributeAt(video, row, c) == attribute; });
            CellColours colours = ColoursOf(attribute);
            // The leading 0 resets the terminal, so blinking from the run before does not carry
            // over.
            out += "\x1b[0" + AnsiColour(38, colours.foreground) + AnsiColour(48, colours.background) +
                   (colours.blink ? ";5m" : "m");
            for (int c = column; c < end; ++c) out += Glyph(CharacterAt(video, row, c), false);
            column = end;
        }
        // Resets before the newline, so the row's last background does not spill into what the
        // terminal prints next.
        out += "\x1b[0m\n";
    }
    return out;
}

std::string Text(const uint8_t* video) {
    std::string out;
    for (int row = 0; row < ScreenRows; ++row) {
        // Trailing blanks are kept, so each line holds ScreenColumns characters.
        for (int column = 0; column < ScreenColumns; ++column) out += Glyph(CharacterAt(video, row, column), false);
        out += "\n";
    }
    return out;
}

}  // namespace

// An unknown name returns false and leaves format as it was.
bool ParsePictureFormat(const std::string& name, PictureFormat* format) {
    if (name == "svg")
        *format = PictureFormat::Svg;
    else if (name == "html")
        *format = PictureFormat::Html;
    else if (name == "ansi")
        *format = PictureFormat::Ansi;
    else if (name == "text")
        *format = PictureFormat::Text;
    else
        return false;
    return true;
}

CellColours ColoursOf(uint8_t attribute) {
    // Bits 0 to 3 are the foreground, 4 to 6 the background and 7 the blinking: 0x9E is colour 14
    // on colour 1, blinking.
    return {PcPalette[attribute & 15], PcPalette[attribute >> 4 & 7], (attribute & 0x80) != 0};
}

std::string RenderPicture(const uint8_t* video, PictureFormat format) {
    switch (format) {
    case PictureFormat::Svg: return Svg(video);
    case PictureFormat::Html: return Html(video);
    case PictureFormat::Ansi: return Ansi(video);
    // Text leaves the switch and is handled after it, so the function returns a picture on every
    // path.
    case PictureFormat::Text: break;
    }
    return Text(video);
}
