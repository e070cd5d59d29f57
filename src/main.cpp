// hkfedit: the colour-scheme editor in a terminal.
#include <cstdio>
#include <cstring>

#include "frame/program_entry.h"
#include "platform/terminal/terminal_machine.h"

namespace {

bool AsksForHelp(int argc, char** argv) {
    return argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"));
}

}  // namespace

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        std::puts("usage: hkfedit [CATALOGUE [SCHEME [@]]]\n"
                  "  CATALOGUE  text catalogue base name; .TEX is appended (default palox.tex)\n"
                  "  SCHEME     scheme file base name; .HKF is appended (default palox.hkf)\n"
                  "  @          keep the last screen at the end; short settings screen");
        return 0;
    }
    TerminalMachine machine;
    UseMachine(&machine);
    RunProgram(argc, argv);
}
