// hkfedit: the colour-scheme editor in a terminal.
#include "frame/program_entry.h"
#include "platform/terminal/terminal_machine.h"

int main(int argc, char** argv) {
    TerminalMachine machine;
    UseMachine(&machine);
    RunProgram(argc, argv);
}
