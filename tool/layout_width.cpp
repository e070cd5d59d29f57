/*
 * Finds which bytes of a scheme file depend on the layout column width by running an all-zero file
 * through decode, refresh and encode with two widths and comparing the results.
 */
#include "layout_width.h"

#include <cstring>

#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"

int LayoutColumnWidthOffset() { return LayoutBlockAt + LayoutColumnWidthAt; }

void WithColumnWidth(const uint8_t* file, int width, uint8_t* out) {
    DecodeScheme(file);
    LayoutColumnWidth = uint16_t(width);
    RefreshLayoutColours();
    EncodeScheme(out);
}

// The first call builds the table and so overwrites Scheme; later calls only read it.
bool FollowsFromWidth(int offset) {
    // The bytes that two refreshes with widths 1 and 2 write differently.
    static const std::vector<bool> follows = [] {
        uint8_t zero[SchemeFileSize] = {}, one[SchemeFileSize], two[SchemeFileSize];
        WithColumnWidth(zero, 1, one);
        WithColumnWidth(zero, 2, two);
        std::vector<bool> differ(SchemeFileSize);
        for (int i = 0; i < SchemeFileSize; ++i) differ[size_t(i)] = one[i] != two[i];
        return differ;
    }();
    return offset >= 0 && offset < SchemeFileSize && follows[size_t(offset)];
}
