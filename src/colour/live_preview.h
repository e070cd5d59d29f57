// Live preview: paints a candidate colour onto the open sample screen, and
// the regions of every colour of every element's sample, which the element
// screens repaint from as well.
#pragma once

#include <cstdint>

// The element whose screen is open (-1 while the element list reads keys)
// and the code of the colour being chosen.
extern int CurrentElement;
extern int CurrentItem;

// The working copy of the open element screen: group byte k lives in
// *bytes[k] for k below size. Each screen keeps it where its element's
// colours live while it runs: an array of its own, the user-interface
// colours (three-colour elements), the statement-list colours.
struct WorkingCopyView {
    uint8_t* const* bytes = nullptr;
    int size = 0;
};

// Makes a working copy the one the preview reads for the scope's lifetime;
// the one before comes back on every way out of the scope.
class WorkingCopyScope {
public:
    explicit WorkingCopyScope(WorkingCopyView view);
    ~WorkingCopyScope();
    WorkingCopyScope(const WorkingCopyScope&) = delete;
    WorkingCopyScope& operator=(const WorkingCopyScope&) = delete;

private:
    WorkingCopyView previous;
};

// The working copy the preview reads now (size 0 when no screen is open).
WorkingCopyView CurrentWorkingCopy();
// Group byte k of the open element as its screen holds it now; a byte the
// working copy does not hold is read from the scheme.
uint8_t WorkingColour(int k);
// Stores into group byte k of the working copy; nothing outside it.
void SetWorkingColour(int k, uint8_t value);

// Paints the candidate for CurrentElement and CurrentItem; the drawing state
// is left as it was.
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
    PaintDetailWindow,  // DrawDetailWindow with the colour and those of items 9 and 10
};

constexpr int AnyItem = -1;
// Item codes that several samples and screens share: the header row and the
// body of a sample, and the three colours of the module's detail window.
constexpr int HeaderItem = 1, BodyItem = 2;
constexpr int DetailBaseItem = 8, DetailRightItem = 9, DetailHeaderItem = 10;
constexpr int MaxPreviewAreas = 4;

// One colour of an element's sample: its item code (AnyItem for elements
// whose preview does not read CurrentItem), how and where it shows, the
// group byte of the working copy that holds it, and whether a new body
// colour paints it again with that byte's value.
struct ItemRegion {
    int8_t item;
    PreviewPainter painter;
    int8_t byte;
    bool afterBody;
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
// The group byte that holds colour item of element (the one place that
// pairs item codes with group bytes); -1 when it has no region.
int ItemByte(int element, int item);
// WorkingColour of the group byte that holds colour item of element.
uint8_t ItemColour(int element, int item);
// Sets the attribute of every cell of the region's areas.
void PaintRegionAreas(const ItemRegion& region, uint8_t attribute);
// Shows attribute as colour item of element shows on its sample, the way the
// preview shows a candidate; nothing for a colour without a region. Leaves
// CurrentAttribute and WritePosition changed.
void PaintItemColour(int element, int item, uint8_t attribute);
// PaintItemColour with the colour's own value from the working copy.
void RepaintItem(int element, int item);
