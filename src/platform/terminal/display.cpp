#include "platform/terminal/display.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/code_page_437.h"
#include "platform/terminal/attribute_sequences.h"
#include "platform/terminal/curses_include.h"
#include "platform/terminal/narrow_glyphs.h"
#include "platform/write_all.h"

#include <poll.h>
#include <unistd.h>

namespace {

// The bytes of the repeated runs, gathered from curses's output routines.
std::string RunBytes;

int CollectByte(int byte) {
    RunBytes += char(byte);
    return byte;
}

void Collect(const char* capability) {
    if (capability) tputs(capability, 1, CollectByte);
}

// What repeats the previous character count more times, from terminfo's
// rep (for xterm "%p1%c\E[%p2%{1}%-%db": the character, then CSI n-1 b).
// Empty unless rep has that form, the character first and only there.
std::string RepeatTail(int count) {
    const char* rep = TerminfoString("rep");
    if (!rep || count < 1) return {};
    std::string x = tiparm(rep, 'x', count + 1);
    std::string y = tiparm(rep, 'y', count + 1);
    if (x.size() < 2 || x[0] != 'x' || y[0] != 'y' || x.compare(1, std::string::npos, y, 1) != 0) return {};
    if (x.find('x', 1) != std::string::npos) return {};
    return x.substr(1);
}

std::string CursorTo(int row, int column) {
    const char* cup = TerminfoString("cup");
    return cup ? tiparm(cup, row, column) : "";
}

// The glyph as the locale encodes it, as curses sends it; empty when it
// cannot be encoded.
std::string Encoded(wchar_t glyph) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    size_t length = std::wcrtomb(bytes, glyph, &state);
    return length == size_t(-1) ? std::string() : std::string(bytes, length);
}

// Finds a cursor position report (ESC [ row ; column R) in text; sets its
// start, length and column.
bool FindPositionReport(const std::string& text, size_t& start, size_t& length, int& column) {
    for (start = text.find("\x1b["); start != std::string::npos; start = text.find("\x1b[", start + 1)) {
        int row = 0;
        column = 0;
        int consumed = 0;
        if (std::sscanf(text.c_str() + start, "\x1b[%d;%dR%n", &row, &column, &consumed) == 2 && consumed > 0) {
            length = size_t(consumed);
            return true;
        }
    }
    return false;
}

constexpr char SynchronizedStart[] = "\x1b[?2026h";
constexpr char SynchronizedEnd[] = "\x1b[?2026l";

// Bytes of the attribute change before a run: about what a 256-colour
// change costs, counted against the run.
constexpr size_t AttributeCost = 24;

}  // namespace

void TerminalDisplay::Start(ColourDepth colourDepth, int outputFd) {
    depth = colourDepth;
    output = outputFd;
    frameOutput.Start(outputFd);
    const char* sgr0 = TerminfoString("sgr0");
    const char* op = TerminfoString("op");
    resetAll = sgr0 ? sgr0 : "";
    const char* smacs = TerminfoString("smacs");
    alternateCharset = smacs ? smacs : "";
    charsetKnown = false;
    resetColours = op ? op : "";
    synchronized = false;
    repeats = output >= 0 && !RepeatTail(2).empty() && !CursorTo(0, 0).empty();
    for (int count = 0; count <= Columns; ++count) repeatTails[count] = repeats ? RepeatTail(count) : "";
    valid = false;
    noticeShown = false;
    cursorVisible = -1;
    for (int attribute = 0; attribute < 256; ++attribute) {
        CellStyle style = StyleOfAttribute(uint8_t(attribute), depth);
        attr_t flags = A_NORMAL;
        if (style.bold) flags |= A_BOLD;
        if (style.blink && blinkMode != BlinkMode::Emulate) flags |= A_BLINK;
        if (style.reverse) flags |= A_REVERSE;
        if (style.underline) flags |= A_UNDERLINE;
        if (style.invisible) flags &= A_BLINK;
        looks[attribute] = {unsigned(flags), short(PairOfAttribute(uint8_t(attribute), depth)), style.invisible};
    }
    if (depth == ColourDepth::None) return;
    start_color();
    StartBrightBackgrounds();
    bool made[129] = {};
    for (int attribute = 0; attribute < 128; ++attribute) {
        CellStyle style = StyleOfAttribute(uint8_t(attribute), depth);
        int pair = PairOfAttribute(uint8_t(attribute), depth);
        if (pair == 0 || made[pair]) continue;  // each pair once: curses leaks on redefinition
        made[pair] = true;
        init_pair(short(pair), short(style.foreground), short(style.background));
    }
    // Pair 0: at Eight black on black, as attribute 00; otherwise, outside
    // the image only, the terminal's own colours. Set after the pairs: the
    // other order makes curses leak a pair's bookkeeping.
    if (depth == ColourDepth::Eight)
        assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    else
        use_default_colors();
}

// Blinking cells as the PC shows them with blink switched off: a bright
// background, from pairs of their own. Where the terminal has too few pairs
// or colours, its own blink.
void TerminalDisplay::StartBrightBackgrounds() {
    if (blinkMode != BlinkMode::Bright || depth == ColourDepth::Eight || COLOR_PAIRS <= 256) return;
    for (int attribute = 0x80; attribute < 256; ++attribute) {
        int pair = 1 + attribute;
        init_pair(short(pair), short(TerminalColour(attribute & 15, depth)),
                  short(TerminalColour((attribute >> 4 & 7) + 8, depth)));
        looks[attribute].pair = short(pair);
        looks[attribute].flags &= ~unsigned(A_BLINK);
    }
}

wchar_t TerminalDisplay::GlyphOf(uint8_t character, uint8_t attribute) const {
    if (looks[attribute].invisible || (blinkOff && (attribute & 0x80))) return L' ';
    return wchar_t(standIns ? NarrowGlyph(character) : Cp437ToUnicode(character));
}

void TerminalDisplay::Blink() {
    blinkOff = !blinkOff;
    for (int at = 0; at < Columns * Rows * 2; at += 2)
        if (shown[at + 1] & 0x80) PutCell(at / 2 / Columns, at / 2 % Columns, shown[at], shown[at + 1]);
    wmove(stdscr, parkedRow, parkedColumn);
    frameOutput.Begin();
    wnoutrefresh(stdscr);
    doupdate();
    SendFrame(false);
}

void TerminalDisplay::Invalidate() {
    valid = false;
    noticeShown = false;
}

void TerminalDisplay::AvoidBackColourErase() {
    // Curses erases only blanks without such attributes; protection is
    // invisible where terminfo has no prot (sgr then ignores it). Every
    // cell has it, so that it never costs an attribute change.
    if (!TerminfoString("prot")) protection = unsigned(A_PROTECT);
}

bool TerminalDisplay::Fits() const { return LINES >= Rows && COLS >= Columns; }

void TerminalDisplay::PutCell(int row, int column, uint8_t character, uint8_t attribute) {
    const Look& look = looks[attribute];
    wchar_t glyph[2] = {GlyphOf(character, attribute), 0};
    attr_t flags = attr_t(look.flags | protection);
    cchar_t cell;
    setcchar(&cell, glyph, flags, look.pair, nullptr);
    mvwadd_wch(stdscr, row, column, &cell);
}

void TerminalDisplay::ClearNow() {
    werase(stdscr);
    clearok(curscr, TRUE);
    wmove(stdscr, 0, 0);
    wnoutrefresh(stdscr);
    doupdate();
    parkedRow = parkedColumn = 0;
}

bool TerminalDisplay::SendRun(int row, int column, int count, uint8_t character, uint8_t attribute) {
    const Look& look = looks[attribute];
    wchar_t glyph = GlyphOf(character, attribute);
    if (glyph == L' ' || wcwidth(glyph) != 1) return false;  // curses erases blanks cheaply
    std::string bytes = Encoded(glyph);
    size_t length = bytes.size();
    if (length == 0) return false;
    const std::string& tail = repeatTails[count - 1];
    // Curses needs a cursor move after the run as well as before it.
    std::string move = CursorTo(row, column);
    size_t moves = 2 * move.size();
    if (tail.empty() || size_t(count) * length <= length + tail.size() + moves + AttributeCost) return false;
    Collect(move.c_str());
    // Curses sends the whole attribute again even when it is on already.
    if (runAttribute != attribute) vid_puts(attr_t(look.flags | protection), look.pair, nullptr, CollectByte);
    runAttribute = attribute;
    RunBytes += bytes;
    Collect(tail.c_str());
    // Curses's copy of the terminal gets the cells as Show put them in stdscr.
    cchar_t cells[Columns];
    mvwin_wchnstr(stdscr, row, column, cells, count);
    int y, x;
    getyx(curscr, y, x);
    mvwadd_wchnstr(curscr, row, column, cells, count);
    wmove(curscr, y, x);
    return true;
}

void TerminalDisplay::SendRuns(const uint8_t* video, bool all) {
    RunBytes.clear();
    runAttribute = -1;
    // The terminal's last column is left to curses: no run may end in the
    // margin, where terminals differ on wrapping.
    int last = COLS - 1 < Columns ? COLS - 1 : Columns;
    bool sent = false;
    for (int row = 0; row < Rows; ++row) {
        const uint8_t* line = video + row * Columns * 2;
        const uint8_t* before = shown + row * Columns * 2;
        auto drawn = [&](int column) {
            return all || line[2 * column] != before[2 * column] || line[2 * column + 1] != before[2 * column + 1];
        };
        for (int column = 0; column < last;) {
            int end = column + 1;
            if (drawn(column))
                while (end < last && drawn(end) && line[2 * end] == line[2 * column] &&
                       line[2 * end + 1] == line[2 * column + 1])
                    ++end;
            if (end - column > 1 && SendRun(row, column, end - column, line[2 * column], line[2 * column + 1]))
                sent = true;
            column = end;
        }
    }
    if (!sent) return;
    Collect(CursorTo(parkedRow, parkedColumn).c_str());
    // After what curses sent before (the clearing), before what it sends next.
    frameOutput.Take();
    frameOutput.Frame() += RunBytes;
}

void TerminalDisplay::ShowNotice() {
    char notice[96];
    std::snprintf(notice, sizeof notice, "The terminal is %d x %d; make it at least %d x %d.", COLS, LINES, Columns,
                  Rows);
    // Drawn afresh the first time: the start-up probe's glyphs are on the
    // terminal where curses does not know them.
    if (!noticeShown) clearok(curscr, TRUE);
    noticeShown = true;
    // At Eight, pair 0 is black on black: there the notice is the PC's grey on black.
    wattr_set(stdscr, A_NORMAL, depth == ColourDepth::Eight ? looks[0x07].pair : short(0), nullptr);
    werase(stdscr);
    mvwaddnstr(stdscr, 0, 0, notice, COLS);
    wattr_set(stdscr, A_NORMAL, 0, nullptr);
    curs_set(0);
    cursorVisible = 0;
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalDisplay::Show(const uint8_t* video, int cursorRow, int cursorColumn) {
    frameOutput.Begin();
    bool fullImage = !valid;
    Draw(video, cursorRow, cursorColumn);
    SendFrame(fullImage);
}

void TerminalDisplay::SendFrame(bool fullImage) {
    std::string& frame = frameOutput.End();
    if (frame.empty()) return;
    // A full image keeps the whole reset: the terminal may have been
    // someone else's meanwhile (a stop, a resize).
    if (!alternateCharset.empty() && frame.find(alternateCharset) != std::string::npos) charsetKnown = false;
    ShortenAttributeChanges(frame, resetAll, resetColours, charsetKnown && !fullImage);
    charsetKnown = charsetKnown || fullImage;
    if (synchronized) frame = SynchronizedStart + frame + SynchronizedEnd;
    frameOutput.Send();
}

void TerminalDisplay::Draw(const uint8_t* video, int cursorRow, int cursorColumn) {
    if (!Fits()) {
        valid = false;
        blinking = false;
        return ShowNotice();
    }
    bool all = !valid;
    noticeShown = false;
    if (!valid && repeats) {
        ClearNow();
    } else if (!valid) {
        werase(stdscr);
        clearok(curscr, TRUE);
    }
    for (int row = 0; row < Rows; ++row) {
        int start = row * Columns * 2;
        if (valid && std::memcmp(video + start, shown + start, Columns * 2) == 0) continue;
        for (int column = 0; column < Columns; ++column) {
            int at = start + column * 2;
            if (valid && video[at] == shown[at] && video[at + 1] == shown[at + 1]) continue;
            PutCell(row, column, video[at], video[at + 1]);
        }
    }
    if (repeats) SendRuns(video, all);
    std::memcpy(shown, video, sizeof shown);
    valid = true;
    blinking = false;
    if (blinkMode == BlinkMode::Emulate)
        for (int at = 1; at < Columns * Rows * 2 && !blinking; at += 2) blinking = shown[at] & 0x80;
    if (!blinking) blinkOff = false;
    int visible = cursorRow >= 0 && cursorRow < Rows && cursorColumn >= 0 && cursorColumn < Columns;
    if (visible != cursorVisible) {
        curs_set(visible);
        cursorVisible = visible;
    }
    // A hidden cursor is parked at the corner, so that the next runs know where it is.
    parkedRow = visible ? cursorRow : 0;
    parkedColumn = visible ? cursorColumn : 0;
    wmove(stdscr, parkedRow, parkedColumn);
    wnoutrefresh(stdscr);
    doupdate();
}

namespace {

void AppendCapability(std::string& out, const char* name) {
    if (const char* value = TerminfoString(name)) out += value;
}

void AppendColour(std::string& out, const char* name, int colour) {
    if (const char* format = TerminfoString(name)) out += tiparm(format, colour);
}

}  // namespace

namespace {

// Takes the terminal's answer to the synchronized-update mode request
// (ESC [ ? 2026 ; value $ y) out of text; 0 when there is none.
int TakeModeReport(std::string& text) {
    for (size_t start = text.find("\x1b[?2026;"); start != std::string::npos;
         start = text.find("\x1b[?2026;", start + 1)) {
        int value = 0, consumed = 0;
        if (std::sscanf(text.c_str() + start, "\x1b[?2026;%d$y%n", &value, &consumed) == 1 && consumed > 0) {
            text.erase(start, size_t(consumed));
            return value;
        }
    }
    return 0;
}

// Reads from fd until three position reports have come or the deadline has
// passed; the columns of those found go to columns, in order, and the reports
// are taken out of read.
int ReadPositionReports(int fd, std::chrono::steady_clock::time_point deadline, std::string& read, int (&columns)[3]) {
    int found = 0;
    for (;;) {
        size_t start = 0, length = 0;
        while (found < 3 && FindPositionReport(read, start, length, columns[found])) {
            read.erase(start, length);
            ++found;
        }
        if (found == 3) return found;
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watched = {fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&watched, 1, int(left.count())) <= 0) return found;
        char buffer[256];
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return found;
        read.append(buffer, size_t(n));
    }
}

}  // namespace

TerminalAnswers AskTerminal(int inputFd, int outputFd, int waitMs, std::string& early) {
    TerminalAnswers answers;
    const char* ask = TerminfoString("u7");  // the cursor position request
    std::string glyph = Encoded(L'\u2593');
    if (!ask || glyph.empty()) return answers;
    std::string tail = RepeatTail(1);
    // The mode request last: a terminal that does not know it may print part
    // of it, which must not move the cursor before the repeat is measured.
    std::string test = "\r" + glyph + ask + tail + ask + "\x1b[?2026$p" + ask;
    WriteAll(outputFd, test.data(), test.size());
    std::string read;
    int columns[3] = {};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    int reports = ReadPositionReports(inputFd, deadline, read, columns);
    int mode = TakeModeReport(read);
    early += read;
    if (reports < 1) return answers;
    // The glyph alone moved the cursor two columns: drawn wide.
    answers.wideAmbiguous = columns[0] == 3;
    if (reports < 2) return answers;
    // The repeat drew one more glyph, as wide as the first.
    answers.repeats = !tail.empty() && columns[1] - columns[0] == columns[0] - 1;
    // The mode's answer, if any, comes before the last report.
    answers.synchronizes = reports == 3 && (mode == 1 || mode == 2);
    return answers;
}

std::string ImageAsText(const uint8_t* video, ColourDepth depth) {
    std::string out;
    for (int row = 0; row < TerminalDisplay::Rows; ++row) {
        int previous = -1;
        for (int column = 0; column < TerminalDisplay::Columns; ++column) {
            const uint8_t* cell = video + 2 * (row * TerminalDisplay::Columns + column);
            if (cell[1] != previous) {
                previous = cell[1];
                CellStyle style = StyleOfAttribute(cell[1], depth);
                AppendCapability(out, "sgr0");
                if (style.bold) AppendCapability(out, "bold");
                if (style.blink) AppendCapability(out, "blink");
                if (style.reverse) AppendCapability(out, "rev");
                if (style.underline) AppendCapability(out, "smul");
                if (depth != ColourDepth::None) {
                    AppendColour(out, "setaf", style.foreground);
                    AppendColour(out, "setab", style.background);
                }
            }
            char utf8[4];
            bool hidden = StyleOfAttribute(cell[1], depth).invisible;
            out.append(utf8, AppendUtf8(utf8, hidden ? U' ' : Cp437ToUnicode(cell[0])));
        }
        AppendCapability(out, "sgr0");
        out += "\r\n";
    }
    return out;
}
