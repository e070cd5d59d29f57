// Live preview: paints a candidate colour onto the open sample screen.
#pragma once

#include <cstdint>

// The element whose screen is open (-1 while the element list reads keys)
// and the code of the colour being chosen.
extern int CurrentElement;
extern int CurrentItem;

// The working copy of the open element screen: group byte k is
// WorkingCopy[k] for k below WorkingCopySize. The element screens point it
// at their copy while they run; a byte it does not hold is read from the
// scheme. The three-colour elements keep theirs in the user-interface
// colours (normal, accent, highlight) and need not set it.
extern const uint8_t* WorkingCopy;
extern int WorkingCopySize;

// Group byte k of the open element as its screen holds it now.
uint8_t WorkingColour(int k);

void PreviewColour(uint8_t candidate);
void PaintDesktopFrame(uint8_t attribute);
void DrawDetailWindow(uint8_t base, uint8_t right, uint8_t header);

// A rectangle of a sample screen (column, row, height, width), repeated
// count times step columns apart: {51, 16, 1, 1, 14, 2} is every second
// cell of row 16 from column 51 to 77.
struct PreviewArea {
    uint8_t column, row, height, width;
    uint8_t count = 1, step = 0;
};

// How a colour is shown on its sample.
enum PreviewPainter : uint8_t {
    PaintAreas,         // its areas take the colour
    PaintBody,          // its areas, then the other colours' areas again
    PaintFramedBody,    // the three-colour window: frame and divider redrawn, then as PaintBody
    PaintDesktop,       // PaintDesktopFrame
    PaintDetailWindow,  // DrawDetailWindow with the colour and group bytes 7 and 8
};

constexpr int AnyItem = -1;
constexpr int NotRepainted = -1;
constexpr int MaxPreviewAreas = 4;

// One colour of an element's sample: its item code (AnyItem for elements
// with one colour), where it shows, and the group byte whose value it gets
// back after a new body colour (NotRepainted for none).
struct ItemRegion {
    int8_t item;
    PreviewPainter painter;
    int8_t repaintByte;
    PreviewArea areas[MaxPreviewAreas];  // up to the first of width 0
};

// The colours of one element's sample, in the order in which they are
// repainted after a new body colour.
struct ElementRegions {
    const ItemRegion* items;
    int count;
};

// The regions of an element (0..25); count 0 for one without a preview.
ElementRegions RegionsOf(int element);
// The region of one colour, or null when the element has none of that code.
const ItemRegion* FindItemRegion(int element, int item);
// Sets the attribute of every cell of the region's areas.
void PaintRegionAreas(const ItemRegion& region, uint8_t attribute);
