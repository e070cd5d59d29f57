// Signals while the terminal is ours. A resize only writes the terminal's
// size at that moment to a self-pipe that the input wait watches. Every signal whose default action
// ends the program (TERM, HUP, INT, QUIT, USR1, PIPE, SEGV, BUS, ABRT, ...)
// removes the scratch files on record, gives the terminal back from
// sequences prepared beforehand (nothing but async-signal-safe calls) and
// then ends the program by that same signal, so the shell sees 128 + its
// number. A terminal that does not take the sequences within a quarter of
// a second does not hold the program. Signals that were ignored when the
// handlers were installed stay ignored. A continue after a stop takes the
// terminal over again and asks, through the pipe, for the whole image.
#pragma once

#include <termios.h>
#include <climits>
#include <string>

// Installs the handlers and the resize pipe; returns the pipe's read end,
// or -1 when no pipe could be made.
int InstallSignalHandlers();

// What gives the terminal back: bytes to write to fd and the terminal modes
// to set again. Copied, so that a handler needs no allocation.
void PrepareTerminalRestore(int fd, const std::string& sequence, const termios& modes);
// What takes the terminal over again after a stop: bytes to write to fd and
// the program's terminal modes. Copied, as above.
void PrepareTerminalResume(int fd, const std::string& sequence, const termios& modes);
// The terminal has been given back in the ordinary way: nothing to restore
// or to resume.
void ForgetTerminalRestore();
// Gives the terminal back now, once, without waiting on a terminal that
// stopped reading; async-signal-safe.
void RestoreTerminalNow();

// Curses stops the program on SIGTSTP with the terminal given back and takes
// it over again when it continues, but knows nothing of the mouse reports
// and leaves the keypad modes off: its handler is wrapped so that off goes
// to fd before the stop and on after it. UnwrapSuspend puts curses's
// handler back.
void WrapSuspend(int fd, const std::string& off, const std::string& on);
void UnwrapSuspend();

// What the resize pipe held: whether a resize or a continue was signalled,
// and the smallest rows and columns the terminal had at those signals
// (each on its own; INT_MAX when not known), which tells whether it was
// too small at any of them.
struct ResizeNews {
    bool signalled = false;
    int rows = INT_MAX, columns = INT_MAX;
};
// Empties the resize pipe.
ResizeNews TakeResize(int pipeFd);
