#include "platform/terminal/terminal_answers.h"

#include <poll.h>
#include <unistd.h>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cwchar>

#include "platform/terminal/curses_include.h"
#include "platform/terminal/terminal_strings.h"
#include "platform/terminal/terminal_write.h"

namespace {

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
    std::string glyph = EncodedGlyph(L'\u2593');
    if (!ask || glyph.empty()) return answers;
    std::string tail = TerminalStrings::RepeatTailOf(TerminfoString("rep"), 1);
    // The mode request last: a terminal that does not know it may print part
    // of it, which must not move the cursor before the repeat is measured.
    // The repeat right after a glyph of its own, as frames send it: xterm
    // and tmux repeat nothing across another sequence.
    std::string repeated = tail.empty() ? "" : "\r" + glyph + tail;
    std::string test = "\r" + glyph + ask + repeated + ask + "\x1b[?2026$p" + ask;
    WriteWhole(outputFd, test.data(), test.size(), ::write);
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
    // The glyph and its repeat took twice the columns of the glyph alone.
    answers.repeats = !tail.empty() && columns[1] - 1 == 2 * (columns[0] - 1);
    // The mode's answer, if any, comes before the last report.
    answers.synchronizes = reports == 3 && (mode == 1 || mode == 2);
    return answers;
}
