// Reads the SVG and HTML pictures of hkftool show back into cells, so that
// a test compares them with video memory cell by cell.
#pragma once

#include <cstdint>
#include <string>

struct PictureCell {
    char32_t character = 0;  // 0 where no text covers the cell
    uint32_t foreground = 0, background = 0;
    bool blink = false;
    int backgrounds = 0, texts = 0;  // how many rectangles / texts cover it
};

struct Picture {
    PictureCell cells[25][80];
    int rows = 0;         // HTML: rows seen
    std::string problem;  // empty when the markup was understood
};

Picture ParseSvgPicture(const std::string& svg);
Picture ParseHtmlPicture(const std::string& html);

// Every cell against video memory: characters as code page 437 glyphs,
// colours as PcPalette values. blanksHaveText: whether a blank cell carries
// text (HTML) or is only a background (SVG). Empty when all agree, else
// the first disagreement in words.
std::string ComparePicture(const Picture& picture, const uint8_t* video, bool blanksHaveText);
