/*
 * Reads the current terminal's capabilities into a description and turns them into strings ready
 * to send. Load comes before the lookups: it copies the description, settles the fixed strings and
 * sizes the caches. Cursor moves and erasures are then expanded on first use, repeat tails already
 * in Load. An empty string stands for a missing capability or a position out of range.
 */
#include "platform/terminal/terminal_strings.h"

#include <climits>
#include <cwchar>
#include <initializer_list>

#include "platform/terminal/attribute_sequences.h"
#include "platform/terminal/curses_include.h"

namespace {

// The capabilities the display and its attribute changes send.
constexpr const char* Used[] = {"sgr0", "sgr",   "op",    "clear", "el",   "civis", "cnorm", "rmam", "smam", "cuf1",
                                "cup",  "cuf",   "hpa",   "ech",   "rep",  "bold",  "blink", "rev",  "smul", "rmul",
                                "rmso", "setaf", "setab", "setf",  "setb", "smir",  "rmir",  "ich",  "ich1"};
// Those the display fills in with numbers.
constexpr const char* WithNumbers[] = {"cup",   "cuf",  "hpa",  "ech", "rep", "setaf",
                                       "setab", "setf", "setb", "ich", "sgr"};

// Shared because tputs takes a plain function with no context argument; each Expand starts it
// afresh.
std::string Collected;

int CollectByte(int byte) {
    Collected += char(byte);
    return byte;
}

// Going through tputs resolves padding marks such as $<5>, which must not reach the terminal as
// text.
std::string Expand(const char* capability) {
    Collected.clear();
    if (capability) tputs(capability, 1, CollectByte);
    return Collected;
}

// tigetflag gives -1 for a name that is no boolean capability, so only a positive value counts.
bool Flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

}  // namespace

// The pointer leads into the stored string and lasts only as long as that entry is unchanged.
const char* TerminalDescription::Find(std::string_view name) const {
    auto found = strings.find(name);
    return found == strings.end() ? nullptr : found->second.c_str();
}

TerminalDescription TerminalDescription::Current(int rows, int columns) {
    TerminalDescription description;
    for (const char* name : Used)
        if (const char* value = TerminfoString(name)) description.strings[name] = value;
    description.autoMargin = Flag("am");
    description.lateWrap = Flag("xenl");
    description.backColourErase = Flag("bce");
    description.rows = rows;
    description.columns = columns;
    return description;
}

const char* TextParameterCapability(const TerminalDescription& description) {
    for (const char* name : WithNumbers) {
        const char* value = description.Find(name);
        for (const char* at = value; at && *at; ++at) {
            if (*at != '%') continue;
            if (at[1] == 's' || at[1] == 'l') return name;
            // Skips the second half of an escaped percent sign, so that "%%s" is not taken for a
            // string parameter.
            if (at[1] == '%') ++at;
        }
    }
    return nullptr;
}

// Expands rep for two different characters and keeps what follows the first one. If rep gives "x"
// ESC "[4b" for x five times, count 4 yields ESC "[4b", which can follow any glyph already drawn.
std::string TerminalStrings::RepeatTailOf(const char* rep, int count) {
    if (!rep || count < 1) return {};
    std::string x = tiparm(rep, 'x', count + 1);
    std::string y = tiparm(rep, 'y', count + 1);
    // A tail that differs between x and y depends on the character, so it could not repeat another
    // glyph.
    if (x.size() < 2 || x[0] != 'x' || y[0] != 'y' || x.compare(1, std::string::npos, y, 1) != 0) return {};
    if (x.find('x', 1) != std::string::npos) return {};
    return x.substr(1);
}

std::string TerminalStrings::Named(const char* name) const { return Expand(terminal.Find(name)); }

std::string TerminalStrings::WithParameters(const char* name, int first, int second) const {
    const char* format = terminal.Find(name);
    return format ? Expand(tiparm(format, first, second)) : std::string();
}

void TerminalStrings::Load(const TerminalDescription& description, int rows, int imageColumns) {
    terminal = description;
    columns = imageColumns;
    // Named reads the terminal member, so the description has to be copied before this.
    reset = Named("sgr0");
    if (reset.empty() && terminal.Find("sgr")) reset = Expand(tiparm(terminal.Find("sgr"), 0, 0, 0, 0, 0, 0, 0, 0, 0));
    resetsAll = !reset.empty();
    // Without a full reset, underline, standout and colours are ended separately, and resetsAll
    // stays false.
    if (!resetsAll) reset = Named("rmul") + Named("rmso") + Named("op");
    // Nothing the display sends chooses another character set.
    plainReset = PlainPart(reset);
    if (plainReset.empty()) plainReset = reset;
    clear = Named("clear");
    eraseLine = Named("el");
    hideCursor = Named("civis");
    showCursor = Named("cnorm");
    // Such a terminal wraps as soon as the last column is written, which scrolls the screen at the
    // bottom right cell; the wrap and insert strings are loaded only for it.
    scrollsAtLastCell = terminal.autoMargin && !terminal.lateWrap;
    wrapOff = scrollsAtLastCell ? Named("rmam") : "";
    wrapOn = scrollsAtLastCell ? Named("smam") : "";
    insertOn = scrollsAtLastCell ? Named("smir") : "";
    insertOff = scrollsAtLastCell ? Named("rmir") : "";
    // Insert mode is usable only if it can also be left, so one half alone is dropped.
    if (insertOn.empty() || insertOff.empty()) insertOn = insertOff = "";
    insertBlank = scrollsAtLastCell ? Named("ich1") : "";
    if (insertBlank.empty() && scrollsAtLastCell) insertBlank = WithParameters("ich", 1);
    backColourErase = terminal.backColourErase;
    forwardOne = Named("cuf1");
    // ESC "[C" has three bytes and stays; with anything longer, Forward(1) uses cuf instead.
    if (forwardOne.size() > 3) forwardOne.clear();
    // One entry more than the columns lets a count be its own index: 80 columns need 0 to 80.
    size_t cells = size_t(rows) * size_t(columns), lengths = size_t(columns) + 1;
    cursorTo.assign(cells, {});
    forward.assign(lengths, {});
    toColumn.assign(size_t(columns), {});
    eraseCharacters.assign(lengths, {});
    repeatTails.assign(lengths, {});
    for (int count = 1; count <= columns; ++count)
        repeatTails[size_t(count)] = RepeatTailOf(terminal.Find("rep"), count);
}

const std::string& TerminalStrings::Cached(Cache& cache, size_t at, const char* name, int first, int second) const {
    static const std::string none;
    if (at >= cache.size()) return none;
    Entry& entry = cache[at];
    // The flag, not the text, marks an entry as done, so an empty result is not expanded again.
    if (!entry.known) entry = {WithParameters(name, first, second), true};
    return entry.value;
}

const std::string& TerminalStrings::CursorTo(int row, int column) {
    // Column 80 of row 1 on 80 columns would otherwise land on the entry for row 2, column 0.
    // Passing the cache's size as index makes Cached return the empty string.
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

// The bytes follow the current locale; a glyph it cannot encode gives an empty string, on which
// AskTerminal asks nothing.
std::string EncodedGlyph(wchar_t glyph) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    size_t length = std::wcrtomb(bytes, glyph, &state);
    return length == size_t(-1) ? std::string() : std::string(bytes, length);
}
