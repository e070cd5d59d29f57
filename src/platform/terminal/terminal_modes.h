// The modes the terminal machine switches on (mouse reports, Alt as an Esc
// prefix) and the sequences that switch them off, give the terminal back
// and take it over again, from the current terminal's description.
#pragma once

#include <termios.h>

#include <string>

#include "platform/terminal/terminal_quirks.h"

// xterm's meta mode in the description: the terminal knows xterm's modes.
bool HasXtermMeta();
// Whether the terminal may report the mouse.
bool TerminalHasMouse();
// What the program switched on, and what switches it off again. save: the
// terminal's own Alt setting is saved first (not after a stop that did not
// give it back).
std::string ModesOn(MouseMode mouse, bool altPrefix, bool save);
std::string ModesOff(MouseMode mouse, bool altPrefix);
// What gives the terminal back; synchronized: first the end of an update
// that a signal may have cut short.
std::string RestoreSequence(bool altPrefix, bool synchronized);
// What takes the terminal over again after a stop, as the machine left it.
std::string ResumeSequence(MouseMode mouse, bool altPrefix, bool save);
// Where the kept image goes on the normal screen: after leaving the
// alternate screen, from the cursor; over itself where there is none
// (curses may have cleared its last line).
std::string KeptImageStart();
// Switches the program's modes on, and prepares what gives the terminal
// back (modes: the user's settings) and what a stop and a resume send.
void SwitchModesOn(MouseMode mouse, bool altPrefix, bool synchronized, const termios& modes);
