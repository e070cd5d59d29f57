/*
 * Binds the program to a terminal; callers own each machine they request.
 */
#include "platform/program_host.h"
#include "platform/terminal/terminal_machine.h"

std::unique_ptr<Machine> NewProgramMachine() { return std::make_unique<TerminalMachine>(); }

const char* ProgramScreenDevice() { return "a terminal"; }
