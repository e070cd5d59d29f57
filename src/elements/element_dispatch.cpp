// The dispatcher: what confirming an element in the list runs.
#include <cstdint>

#include "catalogue/text_lookup.h"
#include "colour/colour_table.h"
#include "colour/live_preview.h"
#include "elements/element_list.h"
#include "elements/module_screen.h"
#include "elements/three_colour_screen.h"
#include "samples/desktop_frame_screen.h"
#include "samples/ladder_screen.h"
#include "samples/online_screen.h"
#include "samples/sequence_chart_screen.h"
#include "samples/statement_list_screen.h"
#include "scheme/colour_scheme.h"
#include "scheme/element_names.h"
#include "screen/drawing_state.h"
#include "screen/screen_model.h"
#include "screen/writers.h"

namespace {

constexpr TextNumber BottomLineHints = 9;

void PaintTitleLine(uint8_t attribute) { PaintBox(1, 1, 1, ScreenColumns, attribute); }

void ShowBottomLineHints() { ShowBottomLine(GetText(BottomLineHints)); }

// The colour table for the element's one colour; -1 when nothing was chosen.
int ChooseSingleColour(int element) { return PickColour(ElementNames[element], "", ElementColour(element, 0)); }

void RunTitleLineColour(int element, ScreenImage* copy) {
    int chosen = ChooseSingleColour(element);
    if (chosen < 0) return;
    uint8_t colour = uint8_t(chosen);
    PaintTitleLine(colour);
    if (copy) {
        DrawingInto into(copy);
        PaintTitleLine(colour);
    }
    ElementBytes(element)[0] = colour;
    TitleLineColour = colour;
}

void RunBottomLineColour(int element, ScreenImage* copy) {
    int chosen = ChooseSingleColour(element);
    if (chosen < 0) return;
    uint8_t colour = uint8_t(chosen);
    // Set directly: the chosen colour holds on a monochrome display too.
    BottomLineColour = colour;
    ShowBottomLineHints();
    if (copy) {
        DrawingInto into(copy);
        ShowBottomLineHints();
    }
    ElementBytes(element)[0] = colour;
}

// The frame colour the screen returns goes into the list's copy too; a
// screen that could not open (ScreenNotSaved) paints nothing.
void RunDesktopFrame(ScreenImage* copy) {
    int frame = RunDesktopFrameScreen();
    if (frame < 0 || !copy) return;
    DrawingInto into(copy);
    PaintDesktopFrame(uint8_t(frame));
}

}  // namespace

void DispatchElement(int index, ScreenImage* copy) {
    // A group base past the attribute table leaves the element without a screen.
    if (!ElementInRange(index)) return;
    switch (KindOf(index)) {
    case DesktopFrameElement: RunDesktopFrame(copy); break;
    case TitleLineElement: RunTitleLineColour(index, copy); break;
    case BottomLineElement: RunBottomLineColour(index, copy); break;
    case ThreeColourElement: RunThreeColourScreen(index); break;
    case OnlineElement: RunOnlineScreen(); break;
    case SequenceChartElement: RunSequenceChartScreen(); break;
    case LadderElement: RunLadderScreen(); break;
    case StatementListElement: RunStatementListScreen(); break;
    case ModuleElement: RunModuleScreen(); break;
    case NoScreenElement: break;
    }
}
