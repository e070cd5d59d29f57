// Pictures of the 80 x 25 text screen: the 4000 bytes of video memory
// (character, attribute) drawn in the PC's colours (see PcPalette).
#pragma once

#include <cstdint>
#include <string>

#include "platform/text_screen.h"

enum class PictureFormat { Svg, Html, Ansi, Text };

// "svg", "html", "ansi" or "text"; false for anything else.
bool ParsePictureFormat(const std::string& name, PictureFormat* format);

// An attribute's colours: foreground bits 0-3, background bits 4-6, and
// bit 7 blinks the character.
struct CellColours {
    uint32_t foreground, background;  // 0xRRGGBB
    bool blink;
};
CellColours ColoursOf(uint8_t attribute);

// The cell size of the SVG picture in pixels; the picture is 80 cells wide
// and 25 high, without a margin.
constexpr int SvgCellWidth = 9, SvgCellHeight = 18;

// The picture of video memory:
//   Svg:  one self-contained SVG; a rectangle per run of one background,
//         a <text> per run of non-blank characters in one colour with the
//         x position of every character, blinking runs in class "blink";
//   Html: a page whose <pre> holds a <span> per run of one attribute,
//         with its colours in its style attribute;
//   Ansi: 24-bit colour escape sequences, each row ending in a reset;
//   Text: the characters only.
// Every character is the glyph of code page 437 (byte 00 a space), in UTF-8,
// and every row ends in a line feed (the last row of Html excepted).
std::string RenderPicture(const uint8_t* video, PictureFormat format);
