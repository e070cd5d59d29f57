// The terminal as the display sees it, and the control strings that the
// display sends, taken from its description once (padding expanded) and
// kept: the resets, clearing, cursor movement, erasing, inserting, the
// cursor's visibility and the repeat of the last character. Those with a
// parameter are worked out on first use.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A terminal description: the capabilities' strings as terminfo holds them
// (parameters and padding not yet worked out), its flags and its size.
struct TerminalDescription {
    std::map<std::string, std::string, std::less<>> strings;
    bool autoMargin = false;       // am: the cursor wraps at the right margin
    bool lateWrap = false;         // xenl: only when the next glyph comes
    bool backColourErase = false;  // bce
    int rows = 0, columns = 0;

    // The capability's string; null when the terminal lacks it.
    const char* Find(std::string_view name) const;
    // The current curses terminal's, at the given size.
    static TerminalDescription Current(int rows, int columns);
};

// The first capability that the display fills in with numbers but whose
// string takes a text parameter (%s or %l), which would read a number as
// an address; null when there is none.
const char* TextParameterCapability(const TerminalDescription& description);

class TerminalStrings {
public:
    // rows and columns: the image.
    void Load(const TerminalDescription& description, int rows, int columns);

    const std::string& Reset() const { return reset; }            // the full reset
    const std::string& PlainReset() const { return plainReset; }  // the same without its choice of character set
    // Whether Reset switches every video attribute off: sgr0 or sgr. Without
    // either it is only the switches that exist for underline, standout and
    // the colours.
    bool ResetsAll() const { return resetsAll; }
    const std::string& Clear() const { return clear; }          // empty when the terminal cannot
    const std::string& EraseLine() const { return eraseLine; }  // to the end of the line; may be empty
    const std::string& HideCursor() const { return hideCursor; }
    const std::string& ShowCursor() const { return showCursor; }
    // The margin's wrap switched off and on, for the bottom-right cell of a
    // terminal that scrolls when it is written; empty where not needed.
    const std::string& WrapOff() const { return wrapOff; }
    const std::string& WrapOn() const { return wrapOn; }
    bool ScrollsAtLastCell() const { return scrollsAtLastCell; }
    // For the same cell: a glyph written in insert mode between InsertOn
    // and InsertOff (smir, rmir), or after InsertBlank has inserted a blank
    // at the cursor (ich1, ich 1); empty where the terminal lacks them.
    const std::string& InsertOn() const { return insertOn; }
    const std::string& InsertOff() const { return insertOff; }
    const std::string& InsertBlank() const { return insertBlank; }
    // Erasing fills cells with the current background.
    bool BackColourErase() const { return backColourErase; }
    // A capability by name, expanded; empty when the terminal lacks it.
    std::string Named(const char* name) const;
    // A capability with parameters, expanded; empty when the terminal lacks it.
    std::string WithParameters(const char* name, int first, int second = 0) const;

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
    // The same from rep's string (null: none), not kept: rep as
    // "%p1%c\E[%p2%{1}%-%db" (the character, then CSI n-1 b).
    static std::string RepeatTailOf(const char* rep, int count);

private:
    struct Entry {
        std::string value;
        bool known = false;
    };
    using Cache = std::vector<Entry>;
    const std::string& Cached(Cache& cache, size_t at, const char* name, int first, int second = 0) const;

    TerminalDescription terminal;
    int columns = 80;
    std::string reset, plainReset, clear, eraseLine, hideCursor, showCursor, wrapOff, wrapOn, forwardOne;
    std::string insertOn, insertOff, insertBlank;
    bool resetsAll = false, scrollsAtLastCell = false, backColourErase = false;
    Cache cursorTo, forward, toColumn, eraseCharacters;
    std::vector<std::string> repeatTails;
};

// The glyph as the locale encodes it; empty when it cannot be encoded.
std::string EncodedGlyph(wchar_t glyph);
