// The element list of the first main-menu item: a scrolling list of the
// scheme elements by name, with an off-screen copy of the screen so that it
// comes back after an element screen without being redrawn.
#include "elements/element_list.h"

#include <cstdint>
#include <cstring>

#include "catalogue/text_numbers.h"
#include "colour/live_preview.h"
#include "input/event_reader.h"
#include "platform/memory_blocks.h"
#include "scheme/colour_scheme.h"
#include "scheme/element_names.h"
#include "screen/frames.h"
#include "screen/screen_model.h"
#include "screen/screen_save.h"
#include "screen/writers.h"

namespace {

constexpr int WindowColumn = 4;
constexpr int WindowRow = 6;
constexpr int WindowHeight = 15;
constexpr int WindowWidth = 25;
constexpr int RightEdge = WindowColumn + WindowWidth;  // 29
constexpr int FirstRow = 7;
constexpr int VisibleLines = 14;
constexpr int LastLine = VisibleLines - 1;
constexpr int LastRow = FirstRow + LastLine;          // 20
constexpr int LastTop = ElementCount - VisibleLines;  // 12
constexpr int BarColumn = 5;
constexpr int BarWidth = 24;
constexpr int NameColumn = 6;
constexpr int NameCells = MenuLabelRoom;
static_assert(NameColumn + NameCells == RightEdge);  // up to the frame

constexpr char UpMark[] = "\x18";
constexpr char DownMark[] = "\x19";
constexpr char FrameEdge[] = "\xB3";

struct ListState {
    int top = 0;           // element on the first line
    int line = 0;          // cursor line; the selected element is top + line
    int previousLine = 1;  // line on which the bar was last painted
    bool firstPass = true;
};

int RowOfLine(int line) { return FirstRow + line; }

void PaintBar(int line, uint8_t attribute) { PaintBox(BarColumn, RowOfLine(line), 1, BarWidth, attribute); }

void WriteName(int element, int line) { WriteFitted(NameColumn, RowOfLine(line), ElementNames[element], NameCells); }

void DrawScrollMarks(int top) {
    const char* up = top > 0 ? UpMark : FrameEdge;
    const char* down = top < LastTop ? DownMark : FrameEdge;
    WriteText(WindowColumn, FirstRow, up);
    WriteText(RightEdge, FirstRow, up);
    WriteText(WindowColumn, LastRow, down);
    WriteText(RightEdge, LastRow, down);
}

// The desktop frame, the title line and the bottom line in the scheme's colours.
void ShowDesktopParts() {
    PaintDesktopFrame(ElementColour(0, 0));
    PaintBox(1, 1, 1, ScreenColumns, ElementColour(1, 0));
    PaintBox(1, ScreenRows, 1, ScreenColumns, ElementColour(2, 0));
}

void DrawListWindow() { OpenWindow(WindowColumn, WindowRow, WindowHeight, WindowWidth, SingleFrame); }

void DrawAllLines(const ListState& list) {
    PaintBar(list.line, NormalColour);
    for (int line = 0; line < VisibleLines; ++line) WriteName(list.top + line, line);
    DrawScrollMarks(list.top);
    PaintBar(list.line, HighlightColour);
}

// The list moves one line up under the bar on the last line.
void ScrollForward(ListState& list) {
    PaintBar(LastLine, NormalColour);
    ScrollUp(NameColumn - 1, FirstRow - 1, RightEdge - 2, LastRow - 1, 1, NormalColour);
    ++list.top;
    WriteName(list.top + LastLine, LastLine);
    DrawScrollMarks(list.top);
    PaintBar(LastLine, HighlightColour);
}

// The list moves one line down under the bar on the first line.
void ScrollBack(ListState& list) {
    PaintBar(0, NormalColour);
    ScrollDown(NameColumn - 1, FirstRow - 1, RightEdge - 2, LastRow - 1, 1, NormalColour);
    --list.top;
    WriteName(list.top, 0);
    DrawScrollMarks(list.top);
    PaintBar(0, HighlightColour);
}

void MoveDown(ListState& list) {
    if (list.line < LastLine)
        ++list.line;
    else if (list.top < LastTop)
        ScrollForward(list);
}

void MoveUp(ListState& list) {
    if (list.line > 0)
        --list.line;
    else if (list.top > 0)
        ScrollBack(list);
}

// The element screen runs on an empty desktop; the list comes back from the
// copy, with whatever desktop colour the element screen changed in it.
void RunSelected(const ListState& list, ScreenImage* copy) {
    CurrentElement = list.top + list.line;
    std::memcpy(copy, DrawTarget, sizeof(ScreenImage));
    FillBackdrop();
    DispatchElement(CurrentElement, copy);
    std::memcpy(DrawTarget, copy, sizeof(ScreenImage));
    SetMenuColours();
    UseNormalColour();
}

int Leave(ScreenImage* copy) {
    FreeBlock(copy);
    ShowDesktopParts();
    FillBackdrop();
    return KeyRight;
}

}  // namespace

int RunElementList() {
    auto* copy = static_cast<ScreenImage*>(AllocBlock(sizeof(ScreenImage)));
    if (!copy) return ScreenNotSaved;
    SetMenuColours();
    ShowDesktopParts();
    UseNormalColour();
    DrawListWindow();

    ListState list;
    PendingKey = KeyLoopStart;
    for (;;) {
        CurrentElement = -1;
        KeyCode key = ReadEvent(20, 1, KeyEnter, KeyEsc, KeySpace);
        switch (key) {
        case KeyDown: MoveDown(list); break;
        case KeyUp: MoveUp(list); break;
        case KeyEnter: RunSelected(list, copy); break;
        case KeyRight: return Leave(copy);
        default: break;
        }
        if (list.firstPass) {
            DrawAllLines(list);
            list.firstPass = false;
        }
        if (list.line != list.previousLine) {
            PaintBar(list.previousLine, NormalColour);
            PaintBar(list.line, HighlightColour);
            list.previousLine = list.line;
        }
        GotoCell(1, ScreenRows);
    }
}
