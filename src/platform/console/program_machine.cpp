/*
 * Makes the console machine the one the program runs on.
 */
#include "platform/console/console_machine.h"
#include "platform/program_host.h"

std::unique_ptr<Machine> NewProgramMachine() { return std::make_unique<ConsoleMachine>(); }

const char* ProgramScreenDevice() { return "a console"; }
