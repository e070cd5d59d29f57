/*
 * Turns terminfo capabilities into ready-to-send strings and keeps them for reuse. Load must come
 * first: it fetches the fixed strings and sizes the tables by the image's dimensions. Cursor moves
 * and erasures are then expanded on first request and remembered, while repeat tails are all
 * worked out in Load. A capability the terminal lacks comes back as an empty string, so callers
 * can test for that.
 */
#include "platform/terminal/terminal_strings.h"

#include <climits>
#include <cwchar>

#include "platform/terminal/attribute_sequences.h"
#include "platform/terminal/curses_include.h"

namespace {

// Shared because the tputs callback has no context argument; Expand clears it before each use and
// returns a copy.
std::string Collected;

int CollectByte(int byte) {
    Collected += char(byte);
    return byte;
}

std::string Expand(const char* capability) {
    Collected.clear();
    if (capability) tputs(capability, 1, CollectByte);
    return Collected;
}

// tigetflag gives -1 for a name that is no boolean capability and 0 for an absent one; both count
// as false.
bool Flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

}  // namespace

std::string TerminalStrings::RepeatTailOf(int count) {
    const char* rep = TerminfoString("rep");
    if (!rep || count < 1) return {};
    // Expanded for two different characters to prove that the rest does not depend on the
    // character. For count 4, "x ESC[4b" and "y ESC[4b" (without the spaces) leave the tail
    // ESC[4b, usable after any glyph already drawn. Each result is copied into a string at once,
    // since tiparm may reuse its buffer.
    std::string x = tiparm(rep, 'x', count + 1);
    std::string y = tiparm(rep, 'y', count + 1);
    if (x.size() < 2 || x[0] != 'x' || y[0] != 'y' || x.compare(1, std::string::npos, y, 1) != 0) return {};
    if (x.find('x', 1) != std::string::npos) return {};
    return x.substr(1);
}

std::string TerminalStrings::Named(const char* name) { return Expand(TerminfoString(name)); }

std::string TerminalStrings::WithParameters(const char* name, int first, int second) {
    const char* format = TerminfoString(name);
    return format ? Expand(tiparm(format, first, second)) : std::string();
}

void TerminalStrings::Load(int rows, int imageColumns) {
    columns = imageColumns;
    reset = Named("sgr0");
    // Nothing the display sends chooses another character set.
    plainReset = PlainPart(reset);
    if (plainReset.empty()) plainReset = reset;
    clear = Named("clear");
    eraseLine = Named("el");
    hideCursor = Named("civis");
    showCursor = Named("cnorm");
    scrollsAtLastCell = Flag("am") && !Flag("xenl");
    wrapOff = scrollsAtLastCell ? Named("rmam") : "";
    wrapOn = scrollsAtLastCell ? Named("smam") : "";
    backColourErase = Flag("bce");
    forwardOne = Named("cuf1");
    // A longer single step is dropped, and Forward(1) then uses the parameterised cuf.
    if (forwardOne.size() > 3) forwardOne.clear();
    // One extra slot lets a count equal to the full width index the tables directly; slot 0 stays
    // unused by repeats.
    size_t cells = size_t(rows) * size_t(columns), lengths = size_t(columns) + 1;
    cursorTo.assign(cells, {});
    forward.assign(lengths, {});
    toColumn.assign(size_t(columns), {});
    eraseCharacters.assign(lengths, {});
    repeatTails.assign(lengths, {});
    for (int count = 1; count <= columns; ++count) repeatTails[size_t(count)] = RepeatTailOf(count);
}

const std::string& TerminalStrings::Cached(Cache& cache, size_t at, const char* name, int first, int second) {
    static const std::string none;
    // A negative count turns into a huge size_t and ends here too, giving an empty string.
    if (at >= cache.size()) return none;
    Entry& entry = cache[at];
    // The known flag, not the text, marks an entry as done, so an unsupported capability is looked
    // up only once per slot.
    if (!entry.known) entry = {WithParameters(name, first, second), true};
    return entry.value;
}

const std::string& TerminalStrings::CursorTo(int row, int column) {
    // Passing the table's size forces the empty result. Without the column check, row 1 column 80
    // of an 80-column image would land on index 160, which is row 2 column 0.
    if (row < 0 || column < 0 || column >= columns) return Cached(cursorTo, cursorTo.size(), "cup", row, column);
    return Cached(cursorTo, size_t(row) * size_t(columns) + size_t(column), "cup", row, column);
}

const std::string& TerminalStrings::Forward(int count) {
    if (count == 1 && !forwardOne.empty()) return forwardOne;
    return Cached(forward, size_t(count), "cuf", count);
}

const std::string& TerminalStrings::ToColumn(int column) { return Cached(toColumn, size_t(column), "hpa", column); }

const std::string& TerminalStrings::EraseCharacters(int count) {
    return Cached(eraseCharacters, size_t(count), "ech", count);
}

const std::string& TerminalStrings::RepeatTail(int count) const {
    static const std::string none;
    return count > 0 && size_t(count) < repeatTails.size() ? repeatTails[size_t(count)] : none;
}

// The glyph as the locale encodes it; empty when it
// cannot be encoded.
std::string EncodedGlyph(wchar_t glyph) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    // Follows the current LC_CTYPE, so the locale must be chosen before this is called.
    size_t length = std::wcrtomb(bytes, glyph, &state);
    return length == size_t(-1) ? std::string() : std::string(bytes, length);
}
