#include "bench_machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/curses_include.h"
#include "platform/terminal/terminal_answers.h"
#include "platform/terminal/terminfo_keys.h"
#include "platform/write_all.h"
#include "write_calls.h"

namespace {

constexpr int AnswerWaitMs = 500;

bool IsXterm(const char* term) { return std::strncmp(term, "xterm", 5) == 0; }

// The start-up questions and what xterm 379 and tmux 3.3a (in that xterm)
// answered them, as recorded there: xterm repeats the shade glyph and does
// not know synchronized updates; tmux is not asked to repeat (no rep in its
// description), does not answer the mode request; both draw the glyph one
// column wide.
std::vector<std::pair<std::string, std::string>> RecordedAnswers(const char* term) {
    const std::string position = "\x1b[6n", mode = "\x1b[?2026$p";
    if (IsXterm(term))
        return {{position, "\x1b[1;2R"}, {position, "\x1b[1;3R"}, {mode, "\x1b[?2026;0$y"}, {position, "\x1b[1;3R"}};
    return {{position, "\x1b[1;2R"}, {position, "\x1b[1;2R"}, {mode, ""}, {position, "\x1b[1;2R"}};
}

}  // namespace

void AskAsRecorded(PtyScreen& pty, TerminalDisplay& display, const char* term) {
    pty.Answer(RecordedAnswers(term));
    std::string early;
    TerminalAnswers answers = AskTerminal(pty.InputFd(), pty.OutputFd(), AnswerWaitMs, early);
    if (answers.repeats != IsXterm(term) || answers.synchronizes || answers.wideAmbiguous || !early.empty()) {
        std::fputs("terminal_bench: the recorded answers were not understood\n", stderr);
        std::abort();
    }
    // Taken as the terminal machine takes them.
    if (!answers.repeats) display.StopRepeats();
    display.Synchronize(answers.synchronizes);
    display.UseStandIns(answers.wideAmbiguous);
}

BenchMachine::BenchMachine(const char* term) : pty(term, TerminalDisplay::Rows, TerminalDisplay::Columns) {
    display.Start(ColourDepth::Full256, pty.OutputFd());
    AskAsRecorded(pty, display, term);
    WatchWrites(pty.OutputFd());
    decoder = InputDecoder(TerminfoDecoderOptions(-1));
    pty.Keep(false);
    UseMachine(this);
}

BenchMachine::~BenchMachine() { UseMachine(nullptr); }

// Eight bytes at a time: the count is the bench's, not the editor's work.
int BenchMachine::CountChangedCells(const uint8_t* video) {
    int changed = 0;
    for (int at = 0; at < VideoMemoryBytes; at += 8) {
        uint64_t now, before;
        std::memcpy(&now, video + at, 8);
        std::memcpy(&before, shown + at, 8);
        for (uint64_t differ = now ^ before; differ; differ >>= 16) changed += (differ & 0xFFFF) != 0;
    }
    std::memcpy(shown, video, sizeof shown);
    return changed;
}

// The program waits: the terminal is brought up to date, then the next key
// arrives as the terminal would send it.
void BenchMachine::Present(const uint8_t* video, int cursorRow, int cursorColumn) {
    lastChanged = CountChangedCells(video);
    display.Show(video, cursorRow, cursorColumn);
    if (synchronized) CheckFrame(pty.Take());
}

void BenchMachine::Synchronize() {
    display.Synchronize(true);
    pty.Keep(true);
    // Drops output sent before this point, which would otherwise count as part of the first
    // checked frame.
    pty.Take();
    synchronized = true;
}

void BenchMachine::CheckFrame(const std::string& sent) {
    if (sent.empty()) return;
    ++frames;
    const std::string start = "\x1b[?2026h", end = "\x1b[?2026l";
    // Searching from 1 skips the opening mark; the first closing mark must also be the last, so
    // two joined frames fail.
    bool one = sent.starts_with(start) && sent.ends_with(end) && sent.find(start, 1) == std::string::npos &&
               sent.find(end) == sent.size() - end.size();
    if (!one) ++unwrapped;
}

std::string BenchMachine::TakeText() {
    pty.Keep(true);
    return pty.Take();
}

void BenchMachine::Answer(const std::string& bytes) { WriteAll(pty.OutputFd(), bytes.data(), bytes.size()); }

bool BenchMachine::TakeInput(bool wait) {
    if (!wait) return false;
    if (!next) {
        std::fputs("terminal_bench: the editor waits for a key and nobody types\n", stderr);
        std::abort();
    }
    std::string bytes = next();
    DecodedInput input;
    decoder.Feed(bytes.data(), bytes.size(), input);
    // Nothing follows a lone Esc: its delay has passed.
    if (decoder.Waiting()) decoder.Timeout(input);
    return Input().Take(input);
}

void BenchMachine::Exit(int code) {
    std::fprintf(stderr, "terminal_bench: the editor ended (status %d) while measured\n", code);
    std::exit(1);
}

// Call this once a machine exists, since the lookup depends on its terminal type.
std::string TerminfoKey(const char* name) {
    const char* bytes = TerminfoString(name);
    if (!bytes) {
        std::fprintf(stderr, "terminal_bench: the terminal names no %s\n", name);
        std::abort();
    }
    return bytes;
}
