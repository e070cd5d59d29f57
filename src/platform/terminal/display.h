// Shows the 4000-byte text screen on the terminal: only the cells that
// changed since the last time, then the hardware cursor, each update in one
// write. The frame is built here from terminfo's strings, with the cheapest
// cursor movement, attribute changes that send only what differs, blanks
// erased where the terminal erases in the current background, and long
// runs of one character sent as the character and a repeat where the
// terminal has one (the backdrop's three-byte glyphs make up most of a
// screen). The terminal's description and size are given (or taken from
// curses's current terminal); nothing goes through curses's own output.
// The cells count as shown only once their frame is out whole; a write that
// fails leaves them to be sent again.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/damage.h"
#include "platform/terminal/attribute_changes.h"
#include "platform/terminal/colour_map.h"
#include "platform/terminal/frame_buffer.h"
#include "platform/terminal/terminal_quirks.h"
#include "platform/terminal/terminal_strings.h"
#include "platform/terminal/terminal_write.h"
#include "platform/text_screen.h"

// The marks around a synchronized update.
inline constexpr char SynchronizedUpdateStart[] = "\x1b[?2026h";
inline constexpr char SynchronizedUpdateEnd[] = "\x1b[?2026l";

class TerminalDisplay {
public:
    static constexpr int Columns = ScreenColumns, Rows = ScreenRows;

    // shown: the tracker of the image on the terminal, its owner's (the
    // machine body's); the display commits to it once a frame is out.
    explicit TerminalDisplay(FrameDiff& tracker) : shown(tracker) {}

    // How blinking cells are shown; before Start.
    void ShowBlink(BlinkMode mode) { blinkMode = mode; }
    // The terminal's description and size; the updates go to outputFd.
    void Start(const TerminalDescription& terminal, ColourDepth depth, int outputFd);
    // The same with the current curses terminal at its size.
    void Start(ColourDepth depth, int outputFd);
    // The frames go out through call in place of the system's write (tests).
    void WriteThrough(WriteCall call) { writeCall = call; }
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
    // The next Show sends everything (someone else had the terminal).
    void Invalidate();
    // The terminal has a new size; the next Show sends everything.
    void Resize(int rows, int columns);
    // Whether the terminal holds the 80 x 25 image; Show draws a notice in
    // its place when not.
    bool Fits() const { return rows >= Rows && columns >= Columns; }
    // What gives the terminal back its plain attributes and a visible
    // cursor, before the program leaves it.
    std::string Leaving() const;
    // What clears the screen in the terminal's own colours.
    std::string Cleared() const;
    // The image for the terminal's normal screen after the program has
    // left it, drawn from the cursor on with the frames' attributes and
    // glyphs, as many rows as the shell's next line leaves in view (the
    // last row goes where the terminal is 25 rows high); the cursor ends
    // at the start of the row below, the terminal's attributes plain.
    // Empty when the image does not fit.
    std::string KeptImage(const uint8_t* video);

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
    // Draws the cells of row that need it, all of them inside changed.
    void DrawRow(const uint8_t* video, int row, ColumnRange changed, bool all, bool blinkPhase);
    // Draws the cells from column on that show the same; returns where they end.
    int DrawRun(const uint8_t* line, int row, int column, int end, int sameUntil);
    void PutGlyph(const uint8_t* line, int row, int column, const std::string& glyph);
    // The bottom-right cell of a terminal that scrolls when it is written.
    void PutLastCell(const uint8_t* line, const std::string& glyph);
    // The cheapest way from where the cursor is to (row, column); line: the
    // row's cells, which may be sent again where that is shorter.
    void MoveTo(int row, int column, const uint8_t* line);
    void PlaceCursor(const uint8_t* video, int cursorRow, int cursorColumn);
    bool CanErase(uint8_t attribute) const;
    void ShowNotice();
    // Sends the frame, if any, in one write; false when it failed.
    bool Send();
    // The frame of video is out: it is what the terminal shows.
    void Commit(const uint8_t* video);

    ColourDepth depth = ColourDepth::None;
    TerminalStrings strings;
    AttributeChanges changes;
    std::string glyphs[256];
    std::string blank = " ";
    FrameBuffer frame;
    FrameDiff& shown;          // the image on the terminal
    bool noticeShown = false;  // the notice stands on the terminal
    int noticeRows = 0, noticeColumns = 0;
    BlinkMode blinkMode = BlinkMode::Terminal;
    bool blinking = false;  // emulated blinking cells are shown
    bool blinkOff = false;  // and are in their off phase
    int output = -1;
    WriteCall writeCall = ::write;
    int rows = 0, columns = 0;  // the terminal's size
    bool repeats = false;       // terminfo's rep is "character, then repeat it"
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
