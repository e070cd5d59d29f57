#include "samples/desktop_frame_screen.h"

#include "colour/live_preview.h"
#include "samples/element_screen.h"
#include "screen/screen_save.h"

namespace {

constexpr int Element = 0;
constexpr int LastColourRow = FirstMenuRow + 3;

// No item codes: the preview of the frame does not read CurrentItem.
const ElementScreenLine Lines[] = {
    {30, ColourLine, 0, 0}, {31, ColourLine, 0, 1}, {32, ColourLine, 0, 2},
    {33, ColourLine, 0, 3}, {0, BlankLine},         {8, BackLine},
};

// The frame shows the colour of the line under the bar, F0 off the colours.
void ShowRowColour(int cursorRow) {
    PaintDesktopFrame(WorkingColour(cursorRow <= LastColourRow ? cursorRow - FirstMenuRow : 0));
}

int ShowFrameColour() {
    PaintDesktopFrame(WorkingColour(0));
    return WorkingColour(0);
}

}  // namespace

int RunDesktopFrameScreen() {
    ElementScreen screen{DesktopFrameSlot, Element, 4, 0, Lines};
    screen.repaintOnlyWhenChosen = true;
    screen.upOrDown = ShowRowColour;
    screen.closing = ShowFrameColour;
    return RunElementScreen(screen);
}
