// Signals while the terminal is ours. A resize only writes a byte to a
// self-pipe that the input wait watches. Every signal whose default action
// ends the program (TERM, HUP, INT, QUIT, USR1, PIPE, SEGV, BUS, ABRT, ...)
// gives the terminal back from sequences prepared beforehand (nothing but
// write and tcsetattr, which are async-signal-safe) and then ends the
// program by that same signal, so the shell sees 128 + its number. Signals
// that were ignored when the handlers were installed stay ignored.
#pragma once

#include <termios.h>
#include <string>

// Installs the handlers and the resize pipe; returns the pipe's read end,
// or -1 when no pipe could be made.
int InstallSignalHandlers();

// What gives the terminal back: bytes to write to fd and the terminal modes
// to set again. Copied, so that a handler needs no allocation.
void PrepareTerminalRestore(int fd, const std::string& sequence, const termios& modes);
// The terminal has been given back in the ordinary way.
void ForgetTerminalRestore();
// Gives the terminal back now; async-signal-safe.
void RestoreTerminalNow();

// Curses stops the program on SIGTSTP with the terminal given back and takes
// it over again when it continues, but knows nothing of the mouse reports:
// its handler is wrapped so that off goes to fd before the stop and on after
// it. UnwrapSuspend puts curses's handler back.
void WrapSuspend(int fd, const std::string& off, const std::string& on);
void UnwrapSuspend();

// Empties the resize pipe; true when a resize was signalled.
bool TakeResize(int pipeFd);
