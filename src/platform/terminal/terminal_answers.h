#pragma once

#include <string>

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

// Draws one glyph at the start of the cursor's line and asks for the
// cursor position; draws it there again followed by a repeat, where
// terminfo can repeat, and asks again; asks for mode 2026 and for the
// position once more. Waits at most waitMs for the answers. Input read
// meanwhile that is not an answer is appended to early. The cells written
// are the display's to clear (its first image does). Asks nothing of a
// terminal that cannot report its cursor position.
TerminalAnswers AskTerminal(int inputFd, int outputFd, int waitMs, std::string& early);
