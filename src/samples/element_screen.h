// The element screens: one runner for all of them, fed with each screen's
// definition (its menu lines, its sample and the few steps of its own).
//
// A screen saves the screen under it (a block or its slot file;
// ScreenNotSaved without drawing when neither can be had), loads the
// working copy of its element's colours, opens the element menu window
// with one line per row from row 9 on, draws its sample, and runs its key
// loop: Up and Down move the bar (no wrap, blank lines included), Enter
// and Space act on the bar's line, Esc and the back line leave. A colour line opens the colour table on its
// colour, keeps what was chosen in the working copy and repaints the
// sample. Leaving restores the screen and writes the working copy back
// into the scheme, on every way out.
#pragma once

#include <cstdint>
#include <span>

#include "catalogue/text_lookup.h"
#include "input/key_codes.h"

enum LineAction : uint8_t { BlankLine, ColourLine, BackLine, SubScreenLine };

// What a colour line repaints after the colour table has returned.
enum LineRepaint : uint8_t {
    RepaintRegions,  // its colour's regions, as the preview paints them
    RepaintSample,   // the whole sample again
};

// A colour line's group byte is the one its item code paints in the
// preview's regions; only a line without an item code names its byte.
constexpr int8_t ByteOfItem = -1;

// One line of the menu; declared by name, e.g.
// {.label = 57, .action = ColourLine, .item = 2, .caption = 39}.
struct ElementScreenLine {
    TextNumber label = 0;  // 0: no text
    LineAction action = BlankLine;
    uint8_t item = 0;          // colour line: the value given to CurrentItem; 0 leaves it
    int8_t byte = ByteOfItem;  // colour line without an item code: its group byte
    LineRepaint repaint = RepaintRegions;
    TextNumber subtitle = 0;  // the colour table's subtitle; 0: the label
    TextNumber caption = 0;   // online screen: the caption window's text
    int (*subScreen)() = nullptr;
};

// Where the working copy lives while the screen runs.
enum WorkingCopyHome : uint8_t {
    OwnCopy,               // bytes of the screen's own, loaded and written back
    UiColours,             // NormalColour, AccentColour, HighlightColour
    StatementListColours,  // the program-wide statement-list colours C0..C9
    ParentCopy,            // a sub-screen's: its parent's, neither loaded nor written back
};

// A screen, declared by name at file scope; its working copy holds the
// element's ElementByteCount group bytes.
struct ElementScreen {
    const char* slotName = nullptr;
    int element = 0;       // whose group and sample regions; CurrentElement is not changed
    TextNumber title = 0;  // 0: the element's name
    std::span<const ElementScreenLine> lines = {};
    WorkingCopyHome home = OwnCopy;

    // On opening, after the menu and before the sample: what the screen
    // loads or clears of its own.
    void (*opening)() = nullptr;
    // The sample from the working copy; on opening and for RepaintSample.
    void (*drawSample)() = nullptr;

    // The highlight-only colour: its line's row (0: none) shows the regions
    // of its item only while the bar rests on it; leaving it paints them in
    // the body colour (item 2) and then repaints the items listed, in order.
    int highlightRow = 0;
    std::span<const uint8_t> highlightRepaint = {};

    // A colour line repaints only when the colour table confirmed.
    bool repaintOnlyWhenChosen = false;

    // Steps of a screen's own, all optional.
    // A key no line reacts to; true when the screen took it.
    bool (*extraKey)(KeyCode key) = nullptr;
    // Takes the place of the colour line steps (the online screen).
    void (*colourLine)(const ElementScreenLine& line, const char* title) = nullptr;
    // After the bar has moved, with the rows it moved between.
    void (*barMoved)(int cursorRow, int previousRow) = nullptr;
    // After every Up or Down, whether or not the bar moved.
    void (*upOrDown)(int cursorRow) = nullptr;
    // After every Enter or Space, whatever the line.
    void (*confirmed)() = nullptr;
    // After the screen is restored and the working copy written back; its
    // result is the screen's (0 without it).
    int (*closing)() = nullptr;
};

constexpr int FirstMenuRow = 9;

// Runs the screen; 0 (or what its closing step returns) after leaving,
// ScreenNotSaved when the screen under it could not be saved: then nothing was drawn and
// the scheme is unchanged. CurrentElement names the open element for the
// preview; the working copy is the preview's for as long as the screen runs.
int RunElementScreen(const ElementScreen& screen);
