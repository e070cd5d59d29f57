// Shows the 4000-byte text screen on the current curses screen: only the
// cells that changed since the last time, then the hardware cursor. Works on
// whatever curses screen is current (a terminal, or a pseudo-terminal or
// pipe for measurements). Where terminfo can repeat a character (rep), a
// long run of one character in one attribute (a backdrop row, a frame line)
// goes out as the character and a repeat: curses sends every character in
// full, and the backdrop's three-byte glyphs make up most of a screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/terminal/colour_map.h"
#include "platform/terminal/frame_output.h"
#include "platform/terminal/terminal_quirks.h"
#include "platform/text_screen.h"

class TerminalDisplay {
public:
    static constexpr int Columns = ScreenColumns, Rows = ScreenRows;

    // How blinking cells are shown; before Start.
    void ShowBlink(BlinkMode mode) { blinkMode = mode; }
    // Sets up the colour pairs of the current curses screen. outputFd is
    // the descriptor that screen writes to: the repeated runs go there
    // directly, between curses's updates.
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
    void UseStandIns(bool on) { standIns = on; }
    // Writes every blank out instead of letting curses erase with the
    // background colour (bce), where the terminal may not keep it.
    void AvoidBackColourErase();

    // Brings the terminal up to date: the changed cells, then the cursor
    // (row and column counted from 0; hidden when off the 80 x 25 image).
    void Show(const uint8_t* video, int cursorRow, int cursorColumn);
    // The next Show sends everything (the terminal was resized).
    void Invalidate();
    // Whether the current curses screen holds the 80 x 25 image; Show
    // draws a notice in its place when not.
    bool Fits() const;

    // With emulated blink: whether blinking cells are on the screen, so
    // that the caller wakes for the next phase (about twice a second), and
    // Blink, which shows them in the other phase.
    bool Blinking() const { return blinking; }
    void Blink();

private:
    void StartBrightBackgrounds();
    // What a cell shows: blank where hidden, or blinking and in its off phase.
    wchar_t GlyphOf(uint8_t character, uint8_t attribute) const;
    void Draw(const uint8_t* video, int cursorRow, int cursorColumn);
    // Sends the frame gathered since frameOutput.Begin in one write.
    void SendFrame(bool fullImage);
    void PutCell(int row, int column, uint8_t character, uint8_t attribute);
    void ShowNotice();
    // Clears the terminal at once (curses then knows it blank), for runs
    // that are sent before curses draws the rest.
    void ClearNow();
    // Sends the long runs of one character among the cells that Show is
    // about to draw (all of them, or those that differ from shown) and
    // records them in curses's copy of the terminal, so that curses skips
    // them. Leaves the cursor where curses had it and the last run's
    // attributes on, which curses knows of (they went through vid_puts):
    // curses's idea of the terminal's colours stays true.
    void SendRuns(const uint8_t* video, bool all);
    // One run of count cells from (row, column), if it costs fewer bytes so;
    // appends its bytes to the run buffer.
    bool SendRun(int row, int column, int count, uint8_t character, uint8_t attribute);

    // How each attribute is drawn: curses attributes and pair, worked out
    // once in Start.
    struct Look {
        unsigned flags = 0;
        short pair = 0;
        bool invisible = false;
    };
    Look looks[256];
    ColourDepth depth = ColourDepth::None;
    uint8_t shown[Columns * Rows * 2] = {};
    bool valid = false;
    bool noticeShown = false;  // the notice stands on the terminal
    BlinkMode blinkMode = BlinkMode::Terminal;
    bool blinking = false;  // emulated blinking cells are shown
    bool blinkOff = false;  // and are in their off phase
    int cursorVisible = -1;
    int output = -1;
    bool repeats = false;                 // terminfo's rep is "character, then repeat it"
    int parkedRow = 0, parkedColumn = 0;  // where curses left the terminal's cursor
    bool synchronized = false;
    bool standIns = false;
    std::string repeatTails[Columns + 1];  // what repeats the last character n more times
    int runAttribute = -1;                 // the attribute the last run left on, in one SendRuns
    unsigned protection = 0;               // added to every cell: what keeps curses from erasing blanks
    std::string resetAll, resetColours;    // terminfo's sgr0 and op
    std::string alternateCharset;          // smacs
    bool charsetKnown = false;             // ASCII since the last full image
    FrameOutput frameOutput;               // gathers each update for one write
};

// What the terminal says of itself at start, in one round trip: whether it
// really repeats a character beyond ASCII (some that describe themselves as
// xterm do not), whether it knows synchronized updates (mode 2026), and
// whether it draws a shade glyph two columns wide (ambiguous-width
// characters set to wide).
struct TerminalAnswers {
    bool repeats = false;
    bool synchronizes = false;
    bool wideAmbiguous = false;
};

// Draws one glyph at the start of the cursor's line, asks for the cursor
// position, repeats the glyph where terminfo can, asks for the position,
// for mode 2026 and for the position again; waits at most waitMs for the
// answers. Input read
// meanwhile that is not an answer is appended to early. The cells written
// are curses's to clear (the next full Show does). Asks nothing of a
// terminal that cannot report its cursor position.
TerminalAnswers AskTerminal(int inputFd, int outputFd, int waitMs, std::string& early);

// The image as text with the terminal's colour and attribute sequences, one
// line per row, for the normal screen after the program has ended.
std::string ImageAsText(const uint8_t* video, ColourDepth depth);
