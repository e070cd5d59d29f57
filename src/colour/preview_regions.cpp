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
    {AnyItem, PaintDesktop, NotRepainted, {}},
};

const ItemRegion TitleLine[] = {
    {AnyItem, PaintAreas, NotRepainted, {{1, 1, 1, 80}}},
};

const ItemRegion BottomLine[] = {
    {AnyItem, PaintAreas, NotRepainted, {{1, 25, 1, 80}}},
};

// The caption row of each online caption window.
const ItemRegion Online[] = {
    {1, PaintAreas, NotRepainted, {{37, 7, 1, 37}}},
    {2, PaintAreas, NotRepainted, {{37, 7, 1, 37}}},
    {3, PaintAreas, NotRepainted, {{37, 7, 1, 37}}},
    {4, PaintAreas, NotRepainted, {{37, 7, 1, 37}}},
    {5, PaintAreas, NotRepainted, {{37, 7, 1, 37}}},
    {6, PaintAreas, NotRepainted, {{37, 7, 1, 37}}},
    {7, PaintAreas, NotRepainted, {{37, 7, 1, 37}}},
    {8, PaintAreas, NotRepainted, {{37, 9, 1, 37}}},
    {9, PaintAreas, NotRepainted, {{37, 11, 1, 37}}},
    {10, PaintAreas, NotRepainted, {{37, 13, 1, 37}}},
};

// Group bytes 0, 1, 2 are the normal, accent and highlight colours: the
// accent row goes back before the highlight row.
const ItemRegion ThreeColours[] = {
    {1, PaintFramedBody, NotRepainted, {{35, 6, 8, 41}}},
    {3, PaintAreas, 1, {{36, 12, 1, 40}}},
    {2, PaintAreas, 2, {{36, 7, 1, 40}}},
};

const ItemRegion SequenceChart[] = {
    {1, PaintAreas, NotRepainted, {HeaderRow}},
    {2, PaintBody, NotRepainted, {SampleBody}},
    {3, PaintAreas, 2, {{48, 16, 1, 6}}},
    {4, PaintAreas, 3, {{44, 8, 1, 25}}},
    {5, PaintAreas, 4, {{35, 19, 3, 42}}},
    {6, PaintAreas, 5, {{63, 11, 3, 9}}},
};

// Codes 3 to 10 have no region.
const ItemRegion Ladder[] = {
    {1, PaintAreas, NotRepainted, {HeaderRow}},
    {2, PaintBody, NotRepainted, {SampleBody}},
    {11, PaintAreas, 2, {{56, 13, 5, 10}}},
    {12, PaintAreas, 3, {{53, 11, 5, 1}, {54, 15, 1, 2}, {43, 16, 1, 13}, {66, 16, 1, 3}}},
    {13, PaintAreas, 4, {{35, 16, 1, 8}, {41, 10, 1, 7}}},
    {14, PaintAreas, 5, {{69, 16, 1, 8}, {41, 13, 1, 7}}},
    {15, PaintAreas, 6, {{35, 11, 1, 18}, {39, 11, 4, 1}, {49, 11, 4, 1}, {39, 14, 1, 10}}},
    {16, PaintAreas, 8, {{44, 8, 1, 25}}},
    {17, PaintAreas, 7, {{35, 19, 3, 42}}},
    {18, PaintAreas, NotRepainted, {{34, 10, 8, 44}}},
};

// In the order in which the statement-list screen repaints them after a
// new body colour.
const ItemRegion StatementList[] = {
    {1, PaintAreas, NotRepainted, {HeaderRow}},
    {2, PaintBody, NotRepainted, {SampleBody}},
    {3, PaintAreas, 5, {{34, 8, 1, 44}}},
    {8, PaintAreas, 4, {{48, 11, 1, 17}}},
    {9, PaintAreas, 3, {{48, 20, 1, 17}}},
    {6, PaintAreas, 2, {{48, 12, 1, 30}}},
    {7, PaintAreas, 1, {{48, 13, 1, 30}}},
    {5, PaintAreas, 6, {{48, 15, 4, 5}}},
    {4, PaintAreas, 7, {{35, 11, 1, 5}, {35, 15, 1, 5}, {41, 11, 10, 5}}},
    {10, PaintAreas, NotRepainted, {{34, 14, 6, 44}}},
};

// Codes 8 to 10 are the colours of the detail window.
const ItemRegion Module[] = {
    {1, PaintAreas, NotRepainted, {HeaderRow}},
    {2, PaintBody, NotRepainted, {SampleBody}},
    {3, PaintAreas, 2, {{58, 10, 1, 20}}},
    {4, PaintAreas, 1, {{34, 14, 2, 16}, {34, 17, 2, 16}}},
    {5, PaintAreas, 10, {{34, 16, 1, 16}, {34, 10, 1, 16}, {51, 10, 1, 7}}},
    {6, PaintAreas, 5, {{51, 16, 1, 1, 14, 2}}},
    {7, PaintAreas, 4, {{45, 20, 2, 33}}},
    {8, PaintDetailWindow, NotRepainted, {}},
    {9, PaintAreas, NotRepainted, {{43, 13, 1, 34}}},
    {10, PaintAreas, NotRepainted, {{35, 11, 1, 42}, {35, 13, 1, 7}}},
};

template <int N>
constexpr ElementRegions Regions(const ItemRegion (&items)[N]) {
    return {items, N};
}

constexpr ElementRegions None{nullptr, 0};
constexpr ElementRegions Three = Regions(ThreeColours);

// Elements 6 and 11 have no sample.
const ElementRegions ByElement[] = {
    Regions(DesktopFrame), Regions(TitleLine), Regions(BottomLine), Three, Three,
    Regions(Online), None, Regions(SequenceChart), Regions(Ladder), Regions(StatementList),
    Regions(Module), None, Three, Three, Three, Three, Three, Three, Three,
    Three, Three, Three, Three, Three, Three, Three,
};
static_assert(std::size(ByElement) == ElementCount);

}  // namespace

ElementRegions RegionsOf(int element) {
    if (element < 0 || element >= ElementCount) return None;
    return ByElement[element];
}

const ItemRegion* FindItemRegion(int element, int item) {
    ElementRegions regions = RegionsOf(element);
    for (int i = 0; i < regions.count; ++i) {
        const ItemRegion& region = regions.items[i];
        if (region.item == AnyItem || region.item == item) return &region;
    }
    return nullptr;
}

void PaintRegionAreas(const ItemRegion& region, uint8_t attribute) {
    for (const PreviewArea& area : region.areas) {
        if (area.width == 0) break;
        for (int i = 0; i < area.count; ++i)
            PaintBox(area.column + i * area.step, area.row, area.height, area.width, attribute);
    }
}
