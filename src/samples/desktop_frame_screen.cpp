#include "samples/desktop_frame_screen.h"

#include "colour/live_preview.h"
#include "samples/element_screen.h"
#include "screen/screen_save.h"

namespace {

constexpr int Element = 0;
constexpr int LastColourRow = FirstMenuRow + 3;

// No item codes (the preview of the frame does not read CurrentItem): each
// line names its group byte.
const ElementScreenLine Lines[] = {
    {.label = 30, .action = ColourLine, .byte = 0},
    {.label = 31, .action = ColourLine, .byte = 1},
    {.label = 32, .action = ColourLine, .byte = 2},
    {.label = 33, .action = ColourLine, .byte = 3},
    {},
    {.label = 8, .action = BackLine},
};

// The frame shows the colour of the line under the bar, F0 off the colours.
void ShowRowColour(int cursorRow) {
    PaintDesktopFrame(WorkingColour(cursorRow <= LastColourRow ? cursorRow - FirstMenuRow : 0));
}

int ShowFrameColour() {
    PaintDesktopFrame(WorkingColour(0));
    return WorkingColour(0);
}

const ElementScreen DesktopFrameScreen{
    .slotName = DesktopFrameSlot,
    .element = Element,
    .lines = Lines,
    .repaintOnlyWhenChosen = true,
    .upOrDown = ShowRowColour,
    .closing = ShowFrameColour,
};

}  // namespace

int RunDesktopFrameScreen() { return RunElementScreen(DesktopFrameScreen); }
