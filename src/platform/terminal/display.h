// Shows the 4000-byte text screen on the terminal: only the cells that
// changed since the last time, then the hardware cursor, each update in one
// write. The frame is built here from terminfo's strings, with the cheapest
// cursor movement, attribute changes that send only what differs, blanks
// erased where the terminal erases in the current background, and long
// runs of one character sent as the character and a repeat where the
// terminal has one (the backdrop's three-byte glyphs make up most of a
// screen). The terminal description and its size are curses's (the current
// screen); nothing goes through curses's own output.
#pragma once

#include <cstdint>
#include <string>

#include "platform/terminal/attribute_changes.h"
#include "platform/terminal/colour_map.h"
#include "platform/terminal/frame_buffer.h"
#include "platform/terminal/terminal_quirks.h"
#include "platform/terminal/terminal_strings.h"
#include "platform/text_screen.h"

class TerminalDisplay {
public:
    static constexpr int Columns = ScreenColumns, Rows = ScreenRows;

    // How blinking cells are shown; before Start.
    void ShowBlink(BlinkMode mode) { blinkMode = mode; }
    // Reads the current terminal description; the updates go to outputFd.
    void Start(ColourDepth depth, int outputFd);
    ColourDepth Depth() const { return depth; }
    // Whether terminfo says the terminal repeats a character; StopRepeats
    // sends every character in full again (the terminal does not really).
    bool MayRepeat() const { return repeats; }
    void StopRepeats() { repeats = false; }
    // Each update goes out between the marks of a synchronized update, which
    // the terminal shows only when complete.
    void Synchronize(bool on) { synchronized = on; }
    // Draws ASCII stand-ins for the glyphs that a terminal may show two
    // columns wide (box drawing as + - |, shades as #, ...).
    void UseStandIns(bool on);
    // Writes every blank out instead of erasing with the background colour
    // (bce), where the terminal may not keep it.
    void AvoidBackColourErase() { eraseInBackground = false; }

    // Brings the terminal up to date: the changed cells, then the cursor
    // (row and column counted from 0; hidden when off the 80 x 25 image).
    void Show(const uint8_t* video, int cursorRow, int cursorColumn);
    // The next Show sends everything (the terminal was resized, or someone
    // else had it).
    void Invalidate();
    // Whether the current curses screen holds the 80 x 25 image; Show
    // draws a notice in its place when not.
    bool Fits() const;
    // What gives the terminal back its plain attributes and a visible
    // cursor, before the program leaves it.
    std::string Leaving() const;

    // With emulated blink: whether blinking cells are on the screen, so
    // that the caller wakes for the next phase (about twice a second), and
    // Blink, which shows them in the other phase.
    bool Blinking() const { return blinking; }
    void Blink();

private:
    // What a cell shows: blank where hidden, or blinking and in its off phase.
    const std::string& GlyphOf(uint8_t character, uint8_t attribute) const;
    // Builds the frame; blinkPhase: the blinking cells are drawn again.
    void Draw(const uint8_t* video, int cursorRow, int cursorColumn, bool blinkPhase);
    void DrawRow(const uint8_t* video, int row, bool all, bool blinkPhase);
    // Draws the cells from column on that show the same; returns where they end.
    int DrawRun(const uint8_t* line, int row, int column, int end, int sameUntil);
    void PutGlyph(int row, int column, const std::string& glyph);
    // The cheapest way from where the cursor is to (row, column); line: the
    // row's cells, which may be sent again where that is shorter.
    void MoveTo(int row, int column, const uint8_t* line);
    void PlaceCursor(const uint8_t* video, int cursorRow, int cursorColumn);
    bool CanErase(uint8_t attribute) const;
    void ShowNotice();
    // Sends the frame, if any, in one write.
    void Send();

    ColourDepth depth = ColourDepth::None;
    TerminalStrings strings;
    AttributeChanges changes;
    std::string glyphs[256];
    std::string blank = " ";
    FrameBuffer frame;
    uint8_t shown[Columns * Rows * 2] = {};
    bool valid = false;
    bool noticeShown = false;  // the notice stands on the terminal
    int noticeRows = 0, noticeColumns = 0;
    BlinkMode blinkMode = BlinkMode::Terminal;
    bool blinking = false;  // emulated blinking cells are shown
    bool blinkOff = false;  // and are in their off phase
    int output = -1;
    bool repeats = false;  // terminfo's rep is "character, then repeat it"
    bool synchronized = false;
    bool eraseInBackground = false;
    // What the terminal has: its attributes' look, its cursor (where it
    // is, when known; whether shown, -1 unknown) and the cursor asked for.
    int pen = AttributeChanges::Unknown;
    int atRow = 0, atColumn = 0;
    bool atKnown = false;
    int cursorVisible = -1;
    int lastCursorRow = 0, lastCursorColumn = 0;
};

// The image as text with the terminal's colour and attribute sequences, one
// line per row, for the normal screen after the program has ended.
std::string ImageAsText(const uint8_t* video, ColourDepth depth);
