/*
 * Opens the terminal for the program, or ends the program with a message where that cannot work.
 * StartCurses checks the descriptors, saves the user's modes, sets the locale and signal handlers,
 * opens a curses screen on a duplicated descriptor and checks the terminal's description before it
 * switches to raw input. The modes are read before curses touches them, because they are handed on
 * for the later restore.
 */
#include "platform/terminal/curses_start.h"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/scratch_files.h"
#include "platform/terminal/curses_include.h"
#include "platform/terminal/signals_internal.h"
#include "platform/terminal/terminal_modes.h"

namespace {

// Typed text arrives as UTF-8 where the terminal can have it.
void ChooseLocale() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset && std::strcmp(codeset, "UTF-8") == 0) return;
    // Where this locale is missing, setlocale changes nothing and the one chosen before stays.
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

// The terminal is given back before the message is printed, so that the text lands on the screen
// the user returns to.
void FailOnTerminal(const char* what) {
    RemoveScratchFilesNow();
    RestoreTerminalNow();
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
    std::exit(1);
}

CursesTerminal StartCurses() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) FailOnTerminal("standard input and output must be a terminal");
    CursesTerminal started;
    termios& modes = started.modes;
    if (tcgetattr(STDIN_FILENO, &modes) != 0) FailOnTerminal("cannot read the terminal's settings");
    std::fflush(stdout);
    ChooseLocale();
    started.resizePipe = InstallSignalHandlers();
    if (started.resizePipe < 0) FailOnTerminal("cannot watch for terminal resizes");
    // Curses prepares and gives back the terminal through a descriptor of its
    // own; the display sends the frames.
    int cursesFd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    FILE* cursesOutput = cursesFd < 0 ? nullptr : fdopen(cursesFd, "w");
    if (!cursesOutput) FailOnTerminal("cannot open the terminal for output");
    // newterm returns null for an unknown TERM, where initscr would end the program itself.
    screen* terminal = newterm(nullptr, cursesOutput, stdin);
    if (!terminal) FailOnTerminal("the terminal type is unknown (check TERM)");
    set_term(terminal);
    started.description = TerminalDescription::Current(LINES, COLS);
    const TerminalDescription& description = started.description;
    const char* textParameter = TextParameterCapability(description);
    if (!description.Find("cup") || textParameter) {
        // PrepareTerminalRestore has not run at this point, so curses itself gives the terminal
        // back before the message.
        endwin();
        delscreen(terminal);
        if (textParameter)
            FailOnTerminal(
                (std::string("the terminal description's ") + textParameter + " takes text (check TERM)").c_str());
        FailOnTerminal("the terminal cannot place the cursor (check TERM)");
    }
    PrepareTerminalRestore(STDOUT_FILENO, RestoreSequence(false, false), modes);
    // Raw mode delivers keys such as Ctrl-C as bytes instead of signals.
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    typeahead(-1);  // curses must not read the input: the decoder does
    started.terminal = terminal;
    started.output = cursesOutput;
    return started;
}
