#include "colour/live_preview.h"

#include "scheme/colour_scheme.h"
#include "screen/frames.h"
#include "screen/screen_model.h"
#include "screen/writers.h"

int CurrentElement = -1;
int CurrentItem = 0;

const uint8_t* WorkingCopy = nullptr;
int WorkingCopySize = 0;

namespace {

bool IsThreeColourElement(int element) {
    return element == 3 || element == 4 || (element >= 12 && element < ElementCount);
}

// Every colour of the element that has a place inside the body gets its
// own value back, in table order.
void RepaintOtherColours(ElementRegions regions) {
    for (int i = 0; i < regions.count; ++i) {
        const ItemRegion& region = regions.items[i];
        if (region.repaintByte != NotRepainted) PaintRegionAreas(region, WorkingColour(region.repaintByte));
    }
}

// The double frame and the double divider under the window's first text
// row, rewritten in the candidate, then its whole inside painted.
void RedrawFramedBody(const PreviewArea& window, uint8_t candidate) {
    SetAttribute(candidate);
    DrawFrame(window.column, window.row, window.height, window.width, DoubleFrame);
    PaintBox(window.column, window.row, window.height, window.width, candidate);
    DrawHorizontalLine(window.row + 2, window.column, window.column + window.width, DoubleLine);
}

void Preview(const ItemRegion& region, uint8_t candidate) {
    switch (region.painter) {
    case PaintAreas:
        PaintRegionAreas(region, candidate);
        break;
    case PaintBody:
        PaintRegionAreas(region, candidate);
        RepaintOtherColours(RegionsOf(CurrentElement));
        break;
    case PaintFramedBody:
        RedrawFramedBody(region.areas[0], candidate);
        RepaintOtherColours(RegionsOf(CurrentElement));
        break;
    case PaintDesktop:
        PaintDesktopFrame(candidate);
        break;
    case PaintDetailWindow:
        DrawDetailWindow(candidate, WorkingColour(7), WorkingColour(8));
        break;
    }
}

}  // namespace

uint8_t WorkingColour(int k) {
    if (IsThreeColourElement(CurrentElement)) {
        if (k == 0) return NormalColour;
        if (k == 1) return AccentColour;
        if (k == 2) return HighlightColour;
    }
    if (WorkingCopy && k >= 0 && k < WorkingCopySize) return WorkingCopy[k];
    return ElementColour(CurrentElement, k);
}

// The drawing state is left as it was: only the screen changes.
void PreviewColour(uint8_t candidate) {
    const ItemRegion* region = FindItemRegion(CurrentElement, CurrentItem);
    if (!region) return;
    uint8_t attribute = CurrentAttribute;
    ScreenCell* position = WritePosition;
    Preview(*region, candidate);
    CurrentAttribute = attribute;
    WritePosition = position;
}

void PaintDesktopFrame(uint8_t attribute) {
    PaintBox(1, 2, 1, 80, attribute);
    PaintBox(1, 4, 1, 80, attribute);
    PaintBox(1, 24, 1, 80, attribute);
    PaintBox(1, 2, 23, 1, attribute);
    PaintBox(80, 2, 23, 1, attribute);
}
