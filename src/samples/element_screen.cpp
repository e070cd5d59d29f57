// The runner of every element screen.
#include "samples/element_screen.h"

#include <cstring>

#include "catalogue/text_lookup.h"
#include "colour/colour_table.h"
#include "colour/live_preview.h"
#include "input/event_reader.h"
#include "samples/element_menu_internal.h"
#include "samples/sample_framework.h"
#include "scheme/colour_scheme.h"
#include "scheme/element_names.h"
#include "scheme/layout_block.h"
#include "screen/writers.h"

namespace {

constexpr int MaxGroupSize = 11;
constexpr int BarColumn = 5, BarWidth = 24;

// The group byte that a colour line of the screen edits.
int LineByte(const ElementScreen& screen, const ElementScreenLine& line) {
    return line.byte != ByteOfItem ? line.byte : ItemByte(screen.element, line.item);
}

// Where the working copy of one run lives, as the preview reads it.
class WorkingCopy {
public:
    explicit WorkingCopy(const ElementScreen& screen) : element(screen.element) {
        int count = screen.home == ParentCopy ? 0 : ElementByteCount[size_t(screen.element)];
        size = count > MaxGroupSize ? MaxGroupSize : count;
        for (int k = 0; k < size; ++k) bytes[k] = Home(screen.home, k);
    }

    WorkingCopyView View() const { return size ? WorkingCopyView{bytes, size} : CurrentWorkingCopy(); }

    void Load() {
        for (int k = 0; k < size; ++k) *bytes[k] = ElementColour(element, k);
    }

    void WriteBack() const {
        uint8_t* group = ElementBytes(element);
        if (!group) return;
        for (int k = 0; k < size; ++k) group[k] = *bytes[k];
    }

private:
    uint8_t* Home(WorkingCopyHome home, int k) {
        switch (home) {
        case UiColours: {
            uint8_t* const ui[3] = {&NormalColour, &AccentColour, &HighlightColour};
            return k < 3 ? ui[k] : &own[k];
        }
        case StatementListColours: return k < 10 ? &StatementColours[k] : &own[k];
        default: return &own[k];
        }
    }

    int element;
    int size = 0;
    uint8_t own[MaxGroupSize] = {};
    uint8_t* bytes[MaxGroupSize] = {};
};

struct Loop {
    const ElementScreen& screen;
    const char* title;
    int cursor = FirstMenuRow;
    int previous = FirstMenuRow + 1;

    int LastRow() const { return FirstMenuRow + int(screen.lines.size()) - 1; }
    const ElementScreenLine& LineAt(int row) const { return screen.lines[size_t(row - FirstMenuRow)]; }
};

void CopyText(char* to, const char* text) {
    std::strncpy(to, text, ScreenColumns);
    to[ScreenColumns] = 0;
}

void ChooseColour(const ElementScreen& screen, const ElementScreenLine& line, const char* title) {
    if (line.item) CurrentItem = line.item;
    char subtitle[ScreenColumns + 1];
    CopyText(subtitle, GetText(line.subtitle ? line.subtitle : line.label));
    int byte = LineByte(screen, line);
    int chosen = PickColour(title, subtitle, WorkingColour(byte));
    if (chosen >= 0) SetWorkingColour(byte, uint8_t(chosen));
    if (chosen < 0 && screen.repaintOnlyWhenChosen) return;
    if (line.repaint == RepaintSample) {
        if (screen.drawSample) screen.drawSample();
    } else {
        PaintItemColour(screen.element, line.item, WorkingColour(byte));
    }
}

void ActOn(const Loop& loop, const ElementScreenLine& line) {
    switch (line.action) {
    case ColourLine:
        if (loop.screen.colourLine)
            loop.screen.colourLine(line, loop.title);
        else
            ChooseColour(loop.screen, line, loop.title);
        break;
    case BackLine: PendingKey = KeyEsc; break;
    case SubScreenLine:
        if (line.subScreen) line.subScreen();
        break;
    case BlankLine: break;
    }
}

// The highlight-only colour shows while the bar rests on its line; when the
// bar leaves, the body colour and the colours inside the block come back.
void ApplyHighlightRule(const Loop& loop) {
    int row = loop.screen.highlightRow;
    if (!row) return;
    int element = loop.screen.element;
    const ElementScreenLine& line = loop.LineAt(row);
    if (loop.cursor == row) PaintItemColour(element, line.item, WorkingColour(LineByte(loop.screen, line)));
    if (loop.previous != row) return;
    const ItemRegion* block = FindItemRegion(element, line.item);
    const ItemRegion* body = FindItemRegion(element, BodyItem);
    if (!block || !body) return;
    PaintRegionAreas(*block, WorkingColour(body->byte));
    for (uint8_t item : loop.screen.highlightRepaint) RepaintItem(element, item);
}

void MoveBarIfNeeded(Loop& loop) {
    if (loop.cursor == loop.previous) return;
    MoveBar(BarColumn, BarWidth, loop.previous, loop.cursor);
    ApplyHighlightRule(loop);
    if (loop.screen.barMoved) loop.screen.barMoved(loop.cursor, loop.previous);
    loop.previous = loop.cursor;
}

// Runs until Esc (right button, back line).
void RunKeyLoop(Loop& loop) {
    const ElementScreen& screen = loop.screen;
    for (;;) {
        KeyCode key = ReadEvent(1, 1, KeyEnter, KeyEsc, KeySpace);
        if (key == KeyEsc) return;
        if (key == KeyEnter || key == KeySpace) {
            ActOn(loop, loop.LineAt(loop.cursor));
            if (screen.confirmed) screen.confirmed();
        } else if (key == KeyDown || key == KeyUp) {
            if (key == KeyDown && loop.cursor < loop.LastRow()) ++loop.cursor;
            if (key == KeyUp && loop.cursor > FirstMenuRow) --loop.cursor;
            if (screen.upOrDown) screen.upOrDown(loop.cursor);
        } else if (screen.extraKey) {
            screen.extraKey(key);
        }
        MoveBarIfNeeded(loop);
        GotoCell(1, ScreenRows);
    }
}

void DrawMenu(const ElementScreen& screen, const char* title) {
    OpenElementMenu(title, int(screen.lines.size()));
    SetAttribute(MenuColour);
    for (size_t i = 0; i < screen.lines.size(); ++i) WriteMenuLabel(FirstMenuRow + int(i), screen.lines[i].label);
}

}  // namespace

int RunElementScreen(const ElementScreen& screen) {
    ScreenSaveSlot slot;
    if (!OpenSampleScreen(screen.slotName, &slot)) return ScreenNotSaved;
    WorkingCopy copy(screen);
    WorkingCopyScope open(copy.View());
    copy.Load();

    // The title outlives the texts fetched after it.
    char title[ScreenColumns + 1];
    CopyText(title, screen.title ? GetText(screen.title) : ElementNames[screen.element]);
    DrawMenu(screen, title);
    if (screen.opening) screen.opening();
    if (screen.drawSample) screen.drawSample();

    Loop loop{screen, title};
    RunKeyLoop(loop);

    CloseSampleScreen(&slot);
    copy.WriteBack();
    return screen.closing ? screen.closing() : 0;
}
