// Taking the terminal over with curses: the checks, the locale and the
// curses screen that prepares the terminal and gives it back, through a
// descriptor of its own (the display sends the frames).
#pragma once

#include <termios.h>

#include <cstdio>

#include "platform/terminal/terminal_strings.h"

struct screen;

// Gives the terminal back, says what on standard error and ends with 1.
[[noreturn]] void FailOnTerminal(const char* what);

struct CursesTerminal {
    screen* terminal = nullptr;
    FILE* output = nullptr;           // curses's descriptor
    int resizePipe = -1;              // readable when the terminal was resized
    TerminalDescription description;  // of the terminal at its size
    termios modes{};                  // the user's terminal settings
};

// Checks that standard input and output are a terminal that can serve,
// chooses a UTF-8 locale, installs the signal handlers (which give the
// terminal back) and opens curses on it in raw mode, keys not read by
// curses; ends the program with why where it cannot.
CursesTerminal StartCurses();
