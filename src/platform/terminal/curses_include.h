// The wide-character curses interface (without the terminfo capability
// macros of term.h, whose short names clash with ordinary ones).
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

// From term.h, which is left out for its macros: sends a capability through
// outc, padding included.
extern "C" int tputs(const char* capability, int affected, int (*outc)(int));

// A terminfo string capability, or null when the terminal lacks it.
inline const char* TerminfoString(const char* name) {
    char* value = tigetstr(const_cast<char*>(name));
    // terminfo's "not a string capability" is the address -1.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}
