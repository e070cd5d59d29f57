// The element menu window that every element screen opens on the left.
#include <cstdint>

#include "elements/element_list.h"
#include "elements/fitted_text.h"
#include "screen/frames.h"
#include "screen/screen_model.h"
#include "screen/writers.h"

namespace {

constexpr int MenuColumn = 4;
constexpr int MenuRow = 6;
constexpr int MenuWidth = 25;
constexpr int TitleRow = 7;
constexpr int DividerRow = 8;
constexpr int TitleColumn = 6;
constexpr int TitleCells = MenuColumn + MenuWidth - TitleColumn;  // up to the right edge
constexpr uint8_t TitleColour = BarColour;

}  // namespace

// The frame's bottom edge lies at MenuRow + height. Ten lines give height 13: top edge on row 6,
// title 7, divider 8, lines on rows 9 to 18, bottom edge on 19.
void OpenElementMenu(const char* title, int lines) {
    int height = lines + 3;
    SetAttribute(MenuColour);
    FillSideBackdrop();
    ClearBox(MenuColumn, MenuRow, height, MenuWidth);
    DrawFrame(MenuColumn, MenuRow, height, MenuWidth, SingleFrame);
    DrawHorizontalLine(DividerRow, MenuColumn, MenuColumn + MenuWidth, SingleLine);
    DrawShadow(MenuColumn, MenuRow, height, MenuWidth);
    WriteFitted(TitleColumn, TitleRow, title, TitleCells);
    // Painted after the title is written, so the text takes the bar colour too; columns 5 to 28
    // leave both frame edges alone.
    PaintBox(MenuColumn + 1, TitleRow, 1, MenuWidth - 1, TitleColour);
}
