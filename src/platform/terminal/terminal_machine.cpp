#include "platform/terminal/terminal_machine.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/scratch_files.h"
#include "platform/terminal/back_colour_erase.h"
#include "platform/terminal/curses_include.h"
#include "platform/terminal/curses_start.h"
#include "platform/terminal/signals_internal.h"
#include "platform/terminal/terminal_answers.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminal_quirks.h"
#include "platform/terminal/terminal_write.h"
#include "platform/terminal/terminfo_keys.h"

namespace {

// How long the terminal may take to answer the start-up questions (over a
// slow link as well); a terminal that does not answer gets every glyph in
// full and no synchronized updates.
constexpr int TerminalAnswerMs = 500;

// How many reads of what waits in the terminal a resize may cost at most
// (a flood does not hold it up for ever).
constexpr int ReadsBeforeResize = 256;

void WriteOut(const char* data, size_t length) { WriteWhole(STDOUT_FILENO, data, length, ::write); }

}  // namespace

ColourDepth TerminalMachine::TerminalDepth() {
    if (!depthKnown) {
        int colours = DescribedColours(STDOUT_FILENO);
        if (colours >= 0) depth = DepthForColours(colours);
        depthKnown = 1;
    }
    return depth;
}

uint8_t TerminalMachine::VideoMode() { return TerminalDepth() == ColourDepth::None ? 7 : 3; }

void TerminalMachine::TakeOver() {
    CursesTerminal curses = StartCurses();
    terminal = curses.terminal;
    cursesOutput = curses.output;
    resizePipe = curses.resizePipe;
    const termios& modes = curses.modes;
    altPrefix = HasXtermMeta();
    // The depth that VideoMode has reported, unless curses cannot colour.
    depth = has_colors() ? TerminalDepth() : ColourDepth::None;
    display.ShowBlink(
        ChooseBlinkMode(std::getenv("TERM"), std::getenv("HKFEDIT_BLINK"), TerminfoString("blink") != nullptr));
    display.Start(curses.description, depth, fileno(cursesOutput));
    if (!BackColourEraseTrusted(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY")))
        display.AvoidBackColourErase();
    Input().Hide(!display.Fits());
    decoder = InputDecoder(TerminfoDecoderOptions(modes.c_cc[VERASE]));
    {
        // Asked on the program's own screen, which the first image clears.
        wnoutrefresh(stdscr);
        doupdate();
        std::string early;
        TerminalAnswers answers = AskTerminal(STDIN_FILENO, STDOUT_FILENO, TerminalAnswerMs, early);
        if (!answers.repeats) display.StopRepeats();
        display.Synchronize(answers.synchronizes);
        synchronized = answers.synchronizes;
        display.UseStandIns(answers.wideAmbiguous);
        DecodedInput input;
        Decode(early.data(), early.size(), input);
        Deliver(input);
    }
    MultiplexerHints hints = {std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY")};
    mouse = ChooseMouseMode(hints, std::getenv("HKFEDIT_MOUSE"), TerminalHasMouse());
    SwitchModesOn(mouse, altPrefix, synchronized, modes);
}

bool TerminalMachine::GiveBack(const uint8_t* video, bool keepImage) {
    if (!Entered()) return false;
    std::string off = ModesOff(mouse, altPrefix) + display.Leaving();
    WriteOut(off.data(), off.size());
    UnwrapSuspend();
    endwin();
    ForgetTerminalRestore();
    // Mouse reports sent before the terminal stopped them would reach the shell as text.
    if (mouse != MouseMode::Off) tcflush(STDIN_FILENO, TCIFLUSH);
    if (keepImage) {
        std::string image = display.KeptImage(video);
        if (!image.empty()) image = KeptImageStart() + image;
        WriteOut(image.data(), image.size());
    } else if (!TerminfoString("rmcup")) {
        // Without an alternate screen the program's screen would stay.
        std::string cleared = display.Cleared();
        WriteOut(cleared.data(), cleared.size());
    }
    delscreen(terminal);
    terminal = nullptr;
    std::fclose(cursesOutput);
    cursesOutput = nullptr;
    return true;
}

void TerminalMachine::Present(const uint8_t* video, int cursorRow, int cursorColumn) {
    display.Show(video, cursorRow, cursorColumn);
}

void TerminalMachine::Resized() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    display.Resize(LINES, COLS);
    // While the notice stands in for the screen, nothing typed acts on it.
    Input().Hide(!display.Fits());
    display.Invalidate();
    Show();
}

bool TerminalMachine::Deliver(DecodedInput& input) { return Input().Take(input); }

bool TerminalMachine::TakeInput(bool wait) {
    DecodedInput input;
    for (;;) {
        int timeout = wait ? -1 : 0;
        if (decoder.Waiting()) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(escapeDeadline - Clock::now());
            if (left.count() <= 0) {
                decoder.Timeout(input);
                if (Deliver(input)) return true;
                continue;
            }
            if (wait) timeout = int(left.count());
        }
        if (wait && display.Blinking()) timeout = blink.Timeout(timeout);
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {resizePipe, POLLIN, 0}};
        int ready = poll(watched, 2, timeout);
        if (ready < 0 && errno != EINTR) FailOnTerminal("cannot wait for the terminal");
        // The pipe is read whatever poll said of it, and before the
        // terminal: what was typed before a resize was signalled is then
        // read before the resize is handled.
        ResizeNews resize = TakeResize(resizePipe);
        bool taken = false;
        if (resize.signalled) {
            taken = TakeBeforeResize(resize, input);
            Resized();
        } else if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            ReadTerminal(input);
        }
        if (display.Blinking() && blink.Due()) {
            display.Blink();
            blink.Turned();
        }
        if (Deliver(input) || taken) return true;
        if (!wait) return false;
    }
}

bool TerminalMachine::TakeBeforeResize(const ResizeNews& resize, DecodedInput& input) {
    if (resize.rows < TerminalDisplay::Rows || resize.columns < TerminalDisplay::Columns) Input().Hide(true);
    for (int reads = 0; reads < ReadsBeforeResize; ++reads) {
        // poll also passes on what the terminal has written and the kernel
        // has not handed to the reading side yet.
        pollfd typed = {STDIN_FILENO, POLLIN, 0};
        if (poll(&typed, 1, 0) <= 0 || !(typed.revents & (POLLIN | POLLHUP | POLLERR))) break;
        ReadTerminal(input);
    }
    return Deliver(input);
}

void TerminalMachine::ReadTerminal(DecodedInput& input) {
    char buffer[4096];
    ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        // The terminal has gone: as if it had hung up. Where the hangup is
        // ignored (nohup), the program ends here all the same, its screen
        // copies removed as the handler would.
        RestoreTerminalNow();
        ::raise(SIGHUP);
        RemoveScratchFilesNow();
        std::_Exit(1);
    }
    Decode(buffer, size_t(n), input);
}

void TerminalMachine::Decode(const char* bytes, size_t length, DecodedInput& input) {
    decoder.Feed(bytes, length, input);
    if (decoder.Waiting()) escapeDeadline = Clock::now() + std::chrono::milliseconds(InputDecoder::EscapeDelayMs);
}
