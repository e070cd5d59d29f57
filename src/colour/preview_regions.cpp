// Where each colour of each element shows on the element's sample screen.
#include <iterator>

#include "colour/live_preview.h"
#include "scheme/colour_scheme.h"
#include "screen/writers.h"

namespace {

// The header row and the framed body shared by the samples of 7 to 10.
constexpr PreviewArea HeaderRow{33, 6, 1, 46};
constexpr PreviewArea SampleBody{33, 7, 16, 46};

const ItemRegion DesktopFrame[] = {
    {AnyItem, PaintDesktop, 0, false, {}},
};

const ItemRegion TitleLine[] = {
    {AnyItem, PaintAreas, 0, false, {{1, 1, 1, 80}}},
};

const ItemRegion BottomLine[] = {
    {AnyItem, PaintAreas, 0, false, {{1, 25, 1, 80}}},
};

// The caption row of the caption window (1 to 7) and the four caption rows
// of the online detail screen (7 to 10).
constexpr PreviewArea CaptionRow{37, 7, 1, 37};
const ItemRegion Online[] = {
    {1, PaintAreas, 0, false, {CaptionRow}},      {2, PaintAreas, 1, false, {CaptionRow}},
    {3, PaintAreas, 2, false, {CaptionRow}},      {4, PaintAreas, 3, false, {CaptionRow}},
    {5, PaintAreas, 4, false, {CaptionRow}},      {6, PaintAreas, 5, false, {CaptionRow}},
    {7, PaintAreas, 6, false, {CaptionRow}},      {8, PaintAreas, 7, false, {{37, 9, 1, 37}}},
    {9, PaintAreas, 8, false, {{37, 11, 1, 37}}}, {10, PaintAreas, 9, false, {{37, 13, 1, 37}}},
};

// Group bytes 0, 1, 2 are the normal, accent and highlight colours: the
// accent row goes back before the highlight row.
const ItemRegion ThreeColours[] = {
    {1, PaintFramedBody, 0, false, {{35, 6, 8, 41}}},
    {3, PaintAreas, 1, true, {{36, 12, 1, 40}}},
    {2, PaintAreas, 2, true, {{36, 7, 1, 40}}},
};

const ItemRegion SequenceChart[] = {
    {1, PaintAreas, 0, false, {HeaderRow}},      {2, PaintBody, 1, false, {SampleBody}},
    {3, PaintAreas, 2, true, {{48, 16, 1, 6}}},  {4, PaintAreas, 3, true, {{44, 8, 1, 25}}},
    {5, PaintAreas, 4, true, {{35, 19, 3, 42}}}, {6, PaintAreas, 5, true, {{63, 11, 3, 9}}},
};

// Codes 3 to 10 have no region; 18 is the highlight-only block.
const ItemRegion Ladder[] = {
    {1, PaintAreas, 0, false, {HeaderRow}},
    {2, PaintBody, 1, false, {SampleBody}},
    {11, PaintAreas, 2, true, {{56, 13, 5, 10}}},
    {12, PaintAreas, 3, true, {{53, 11, 5, 1}, {54, 15, 1, 2}, {43, 16, 1, 13}, {66, 16, 1, 3}}},
    {13, PaintAreas, 4, true, {{35, 16, 1, 8}, {41, 10, 1, 7}}},
    {14, PaintAreas, 5, true, {{69, 16, 1, 8}, {41, 13, 1, 7}}},
    {15, PaintAreas, 6, true, {{35, 11, 1, 18}, {39, 11, 4, 1}, {49, 11, 4, 1}, {39, 14, 1, 10}}},
    {16, PaintAreas, 8, true, {{44, 8, 1, 25}}},
    {17, PaintAreas, 7, true, {{35, 19, 3, 42}}},
    {18, PaintAreas, 9, false, {{34, 10, 8, 44}}},
};

// In the order in which a new body colour repaints them; 10 is the
// highlight-only block.
const ItemRegion StatementList[] = {
    {1, PaintAreas, 0, false, {HeaderRow}},
    {2, PaintBody, 9, false, {SampleBody}},
    {3, PaintAreas, 5, true, {{34, 8, 1, 44}}},
    {8, PaintAreas, 4, true, {{48, 11, 1, 17}}},
    {9, PaintAreas, 3, true, {{48, 20, 1, 17}}},
    {6, PaintAreas, 2, true, {{48, 12, 1, 30}}},
    {7, PaintAreas, 1, true, {{48, 13, 1, 30}}},
    {5, PaintAreas, 6, true, {{48, 15, 4, 5}}},
    {4, PaintAreas, 7, true, {{35, 11, 1, 5}, {35, 15, 1, 5}, {41, 11, 10, 5}}},
    {10, PaintAreas, 8, false, {{34, 14, 6, 44}}},
};

// Codes 8 to 10 are the colours of the detail window.
const ItemRegion Module[] = {
    {1, PaintAreas, 9, false, {HeaderRow}},
    {2, PaintBody, 3, false, {SampleBody}},
    {3, PaintAreas, 2, true, {{58, 10, 1, 20}}},
    {4, PaintAreas, 1, true, {{34, 14, 2, 16}, {34, 17, 2, 16}}},
    {5, PaintAreas, 10, true, {{34, 16, 1, 16}, {34, 10, 1, 16}, {51, 10, 1, 7}}},
    {6, PaintAreas, 5, true, {{51, 16, 1, 1, 14, 2}}},
    {7, PaintAreas, 4, true, {{45, 20, 2, 33}}},
    {8, PaintDetailWindow, 6, false, {}},
    {9, PaintAreas, 7, false, {{43, 13, 1, 34}}},
    {10, PaintAreas, 8, false, {{35, 11, 1, 42}, {35, 13, 1, 7}}},
};

template <int N>
constexpr ElementRegions Regions(const ItemRegion (&items)[N]) {
    return {items, N};
}

constexpr ElementRegions None{nullptr, 0};

// By ElementKind; the elements without colours have no sample.
const ElementRegions ByKind[] = {
    Regions(DesktopFrame),  Regions(TitleLine), Regions(BottomLine),    Regions(ThreeColours), Regions(Online), None,
    Regions(SequenceChart), Regions(Ladder),    Regions(StatementList), Regions(Module),
};
static_assert(std::size(ByKind) == ModuleElement + 1);

}  // namespace

ElementRegions RegionsOf(int element) { return ByKind[KindOf(element)]; }

const ItemRegion* FindItemRegion(int element, int item) {
    ElementRegions regions = RegionsOf(element);
    for (int i = 0; i < regions.count; ++i) {
        const ItemRegion& region = regions.items[i];
        if (region.item == AnyItem || region.item == item) return &region;
    }
    return nullptr;
}

int ItemByte(int element, int item) {
    const ItemRegion* region = FindItemRegion(element, item);
    return region ? region->byte : -1;
}

uint8_t ItemColour(int element, int item) { return WorkingColour(ItemByte(element, item)); }

void PaintRegionAreas(const ItemRegion& region, uint8_t attribute) {
    for (const PreviewArea& area : region.areas) {
        if (area.width == 0) break;
        for (int i = 0; i < area.count; ++i)
            PaintBox(area.column + i * area.step, area.row, area.height, area.width, attribute);
    }
}
