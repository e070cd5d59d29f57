// hkfedit: the colour-scheme editor in a terminal.
#include <cstdio>
#include <cstring>

#include "frame/program_entry.h"
#include "platform/standard_output.h"
#ifdef _WIN32
#include "platform/console/console_machine.h"
#include "platform/windows/utf8_arguments.h"
#include "platform/windows/utf8_console.h"
using ProgramMachine = ConsoleMachine;
#else
#include "platform/terminal/terminal_machine.h"
using ProgramMachine = TerminalMachine;
#endif

namespace {

bool Asks(int argc, char** argv, const char* option, const char* shortOption) {
    return argc == 2 && (!std::strcmp(argv[1], option) || (shortOption && !std::strcmp(argv[1], shortOption)));
}

// Where the editor runs: the word for it in the help.
#ifdef _WIN32
#define HKF_SCREEN_DEVICE "a console"
#else
#define HKF_SCREEN_DEVICE "a terminal"
#endif

const char Help[] =
    "usage: hkfedit [CATALOGUE [SCHEME [@]]]\n"
    "       hkfedit --help | --version\n"
    "Edits the colour scheme SCHEME.HKF, with every text from CATALOGUE.TEX.\n"
    "  CATALOGUE  text catalogue base name; .TEX is appended (default palox.tex)\n"
    "  SCHEME     scheme file base name; .HKF is appended (default palox.hkf)\n"
    "  @          keep the last screen at the end; short settings screen\n"
    "  -h, --help print this help and exit\n"
    "  --version  print the version and exit\n"
    "A file name that does not exist as formed is taken in the case of the one\n"
    "file of its directory that matches it without regard to case.\n"
    "Exit status: 0, also when the catalogue cannot be loaded (its four-digit\n"
    "code on standard output, the cause on standard error); 1 when standard\n"
    "input and output are not " HKF_SCREEN_DEVICE
    " that the editor can use, or when\n"
    "this help or the version cannot be written.\n";

// Help and version are the whole output: a full disk or a closed pipe is
// an error, told in one line, and the exit status 1.
int Printed() { return CloseStandardOutputOf("hkfedit") ? 0 : 1; }

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    UseUtf8Arguments(&argc, &argv);
    UseUtf8ConsoleOutput();
#endif
    // Options only as the single argument, so that every positional command
    // line keeps its meaning.
    if (Asks(argc, argv, "--help", "-h")) {
        std::fputs(Help, stdout);
        return Printed();
    }
    if (Asks(argc, argv, "--version", nullptr)) {
        std::puts("hkfedit " HKF_VERSION);
        return Printed();
    }
    ProgramMachine machine;
    UseMachine(&machine);
    RunProgram(argc, argv);
}
