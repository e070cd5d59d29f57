// The dispatcher: what confirming an element in the list runs.
#include <cstdint>

#include "catalogue/text_lookup.h"
#include "colour/colour_table.h"
#include "elements/element_list.h"
#include "elements/element_names.h"
#include "scheme/colour_scheme.h"
#include "screen/screen_model.h"
#include "screen/writers.h"

namespace {

constexpr TextNumber BottomLineHints = 9;

// An element's screen; copy is the list's off-screen copy of the screen.
using ElementScreen = void (*)(int element, ScreenImage* copy);

// Runs draw(attribute) into the copy instead of the screen for a moment.
void DrawIntoCopy(ScreenImage* copy, void (*draw)(uint8_t), uint8_t attribute) {
    if (!copy) return;
    ScreenImage* screen = DrawTarget;
    ScreenCell* position = WritePosition;
    DrawTarget = copy;
    draw(attribute);
    DrawTarget = screen;
    WritePosition = position;
}

void PaintTitleLine(uint8_t attribute) { PaintBox(1, 1, 1, ScreenColumns, attribute); }

void ShowBottomLineHints(uint8_t) { ShowBottomLine(GetText(BottomLineHints)); }

// The colour table for the element's one colour; -1 when nothing was chosen.
int ChooseSingleColour(int element) {
    return PickColour(ElementNames[element], "", ElementColour(element, 0));
}

void RunTitleLineColour(int element, ScreenImage* copy) {
    int chosen = ChooseSingleColour(element);
    if (chosen < 0) return;
    uint8_t colour = uint8_t(chosen);
    PaintTitleLine(colour);
    DrawIntoCopy(copy, PaintTitleLine, colour);
    ElementBytes(element)[0] = colour;
    TitleLineColour = colour;
}

void RunBottomLineColour(int element, ScreenImage* copy) {
    int chosen = ChooseSingleColour(element);
    if (chosen < 0) return;
    uint8_t colour = uint8_t(chosen);
    // Set directly: the chosen colour holds on a monochrome display too.
    BottomLineColour = colour;
    ShowBottomLineHints(colour);
    DrawIntoCopy(copy, ShowBottomLineHints, colour);
    ElementBytes(element)[0] = colour;
}

// One entry per element; null where confirming does nothing (6 and 11 have
// no screen, the others until theirs are in).
const ElementScreen ElementScreens[ElementCount] = {
    nullptr,              // 0 desktop frame
    RunTitleLineColour,   // 1 title line
    RunBottomLineColour,  // 2 bottom line
    nullptr,              // 3 three colours
    nullptr,              // 4 three colours
    nullptr,              // 5 online screens
    nullptr,              // 6 no screen
    nullptr,              // 7 sequence chart
    nullptr,              // 8 ladder diagram
    nullptr,              // 9 statement list
    nullptr,              // 10 module screen
    nullptr,              // 11 no screen
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 12..18 three colours
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 19..25 three colours
};

}  // namespace

void DispatchElement(int index, ScreenImage* copy) {
    if (index < 0 || index >= ElementCount) return;
    // A group base past the attribute table leaves the element without a screen.
    if (!ElementInRange(index)) return;
    if (ElementScreen screen = ElementScreens[index]) screen(index, copy);
}
