/*
 * Paints one colour item of an element's sample, with a candidate or with the value the working
 * copy holds. The item's region picks the painter in Paint, and the body painters then put the
 * overlying colours back from the working copy. Painting stores nothing: a candidate lasts only
 * until SetWorkingColour writes it or the item is repainted.
 */
#include "colour/live_preview.h"

#include "scheme/colour_scheme.h"
#include "screen/drawing_state.h"
#include "screen/frames.h"
#include "screen/screen_model.h"
#include "screen/writers.h"

int CurrentElement = -1;
int CurrentItem = 0;

namespace {

WorkingCopyView OpenWorkingCopy;

// Every colour of the element that has a place inside the body gets its
// own value back, in table order.
void RepaintOtherColours(ElementRegions regions) {
    for (int i = 0; i < regions.count; ++i) {
        const ItemRegion& region = regions.items[i];
        // The body's own region has afterBody false, so its stored value does not overwrite the
        // candidate just painted.
        if (region.afterBody) PaintRegionAreas(region, WorkingColour(region.byte));
    }
}

// The double frame and the double divider under the window's first text
// row, rewritten in the candidate, then its whole inside painted.
void RedrawFramedBody(const PreviewArea& window, uint8_t candidate) {
    SetAttribute(candidate);
    DrawFrame(window.column, window.row, window.height, window.width, DoubleFrame);
    PaintBox(window.column, window.row, window.height, window.width, candidate);
    // Edges lie at column + width, not one before: a window at column 35 of width 41 has its right
    // edge at 76.
    DrawHorizontalLine(window.row + 2, window.column, window.column + window.width, DoubleLine);
}

void Paint(int element, const ItemRegion& region, uint8_t attribute) {
    switch (region.painter) {
    case PaintAreas: PaintRegionAreas(region, attribute); break;
    case PaintBody:
        PaintRegionAreas(region, attribute);
        RepaintOtherColours(RegionsOf(element));
        break;
    case PaintFramedBody:
        RedrawFramedBody(region.areas[0], attribute);
        RepaintOtherColours(RegionsOf(element));
        break;
    case PaintDesktop: PaintDesktopFrame(attribute); break;
    case PaintDetailWindow:
        // Only the base is the candidate; the other two colours come from the working copy.
        DrawDetailWindow(attribute, ItemColour(element, DetailRightItem), ItemColour(element, DetailHeaderItem));
        break;
    }
}

}  // namespace

// Scopes nest and must end in reverse order. The view only points at the bytes, so they must
// outlive it.
WorkingCopyScope::WorkingCopyScope(WorkingCopyView view) : previous(OpenWorkingCopy) { OpenWorkingCopy = view; }

WorkingCopyScope::~WorkingCopyScope() { OpenWorkingCopy = previous; }

WorkingCopyView CurrentWorkingCopy() { return OpenWorkingCopy; }

uint8_t WorkingColour(int k) {
    if (OpenWorkingCopy.bytes && k >= 0 && k < OpenWorkingCopy.size) return *OpenWorkingCopy.bytes[k];
    return ElementColour(CurrentElement, k);
}

void SetWorkingColour(int k, uint8_t value) {
    if (OpenWorkingCopy.bytes && k >= 0 && k < OpenWorkingCopy.size) *OpenWorkingCopy.bytes[k] = value;
}

void PaintItemColour(int element, int item, uint8_t attribute) {
    if (const ItemRegion* region = FindItemRegion(element, item)) Paint(element, *region, attribute);
}

void RepaintItem(int element, int item) {
    if (const ItemRegion* region = FindItemRegion(element, item)) Paint(element, *region, WorkingColour(region->byte));
}

void PreviewColour(uint8_t candidate) {
    // PaintItemColour changes the drawing state; keep restores it on return.
    SavedWriteState keep;
    PaintItemColour(CurrentElement, CurrentItem, candidate);
}

void PaintDesktopFrame(uint8_t attribute) {
    PaintBox(1, 2, 1, ScreenColumns, attribute);
    PaintBox(1, 4, 1, ScreenColumns, attribute);
    PaintBox(1, 24, 1, ScreenColumns, attribute);
    // Height 23 from row 2 reaches row 24, closing the sides with the bottom row.
    PaintBox(1, 2, 23, 1, attribute);
    PaintBox(ScreenColumns, 2, 23, 1, attribute);
}
