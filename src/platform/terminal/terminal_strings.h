// The terminal's control strings that the display sends, taken from
// terminfo once (padding expanded) and kept: the resets, clearing, cursor
// movement, erasing, the cursor's visibility and the repeat of the last
// character. Those with a parameter are worked out on first use.
#pragma once

#include <string>
#include <vector>

class TerminalStrings {
public:
    // From the current terminal description; rows and columns: the image.
    void Load(int rows, int columns);

    const std::string& Reset() const { return reset; }            // sgr0
    const std::string& PlainReset() const { return plainReset; }  // sgr0 without its choice of character set
    const std::string& Clear() const { return clear; }            // empty when the terminal cannot
    const std::string& EraseLine() const { return eraseLine; }    // to the end of the line; may be empty
    const std::string& HideCursor() const { return hideCursor; }
    const std::string& ShowCursor() const { return showCursor; }
    // The margin's wrap switched off and on, for the bottom-right cell of a
    // terminal that scrolls when it is written; empty where not needed.
    const std::string& WrapOff() const { return wrapOff; }
    const std::string& WrapOn() const { return wrapOn; }
    bool ScrollsAtLastCell() const { return scrollsAtLastCell; }
    // Erasing fills cells with the current background.
    bool BackColourErase() const { return backColourErase; }
    // A capability by name, expanded; empty when the terminal lacks it.
    static std::string Named(const char* name);
    // A capability with parameters, expanded; empty when the terminal lacks it.
    static std::string WithParameters(const char* name, int first, int second = 0);

    // Moves the cursor to (row, column), counted from 0.
    const std::string& CursorTo(int row, int column);
    // Moves the cursor count columns to the right, or to a column of its
    // line; empty where the terminal cannot.
    const std::string& Forward(int count);
    const std::string& ToColumn(int column);
    // Erases count characters from the cursor on, which stays; may be empty.
    const std::string& EraseCharacters(int count);
    // What repeats the character just sent count more times; empty unless
    // terminfo's rep is "the character, then the repeat".
    const std::string& RepeatTail(int count) const;
    // The same from the current description, not kept: rep as
    // "%p1%c\E[%p2%{1}%-%db" (the character, then CSI n-1 b).
    static std::string RepeatTailOf(int count);

private:
    struct Entry {
        std::string value;
        bool known = false;
    };
    using Cache = std::vector<Entry>;
    static const std::string& Cached(Cache& cache, size_t at, const char* name, int first, int second = 0);

    int columns = 80;
    std::string reset, plainReset, clear, eraseLine, hideCursor, showCursor, wrapOff, wrapOn, forwardOne;
    bool scrollsAtLastCell = false, backColourErase = false;
    Cache cursorTo, forward, toColumn, eraseCharacters;
    std::vector<std::string> repeatTails;
};

// The glyph as the locale encodes it; empty when it cannot be encoded.
std::string EncodedGlyph(wchar_t glyph);
