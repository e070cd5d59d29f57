// The element menu window that every element screen opens on the left.
#include "samples/element_menu_internal.h"

#include <cstdint>

#include "catalogue/text_lookup.h"
#include "catalogue/text_numbers.h"
#include "screen/frames.h"
#include "screen/screen_model.h"
#include "screen/writers.h"

namespace {

constexpr int MenuColumn = 4;
constexpr int MenuRow = 6;
constexpr int MenuWidth = 25;
constexpr int TitleRow = 7;
constexpr int DividerRow = 8;
static_assert(MenuLabelColumn + MenuLabelRoom == MenuColumn + MenuWidth);  // up to the right edge
constexpr uint8_t TitleColour = BarColour;

}  // namespace

void OpenElementMenu(const char* title, int lines) {
    int height = lines + 3;
    SetAttribute(MenuColour);
    FillSideBackdrop();
    OpenWindow(MenuColumn, MenuRow, height, MenuWidth, SingleFrame);
    DrawHorizontalLine(DividerRow, MenuColumn, MenuColumn + MenuWidth, SingleLine);
    WriteFitted(MenuLabelColumn, TitleRow, title, MenuLabelRoom);
    PaintBox(MenuColumn + 1, TitleRow, 1, MenuWidth - 1, TitleColour);
}

void WriteMenuLabel(int row, unsigned label) {
    if (label) WriteFitted(MenuLabelColumn, row, GetText(TextNumber(label)), MenuLabelRoom);
}
