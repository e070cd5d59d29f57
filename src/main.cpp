// hkfedit: the colour-scheme editor in a terminal.
#include <cstdio>
#include <cstring>

#include "frame/program_entry.h"
#include "platform/program_host.h"
#include "platform/standard_output.h"

namespace {

bool Asks(int argc, char** argv, const char* option, const char* shortOption) {
    return argc == 2 && (!std::strcmp(argv[1], option) || (shortOption && !std::strcmp(argv[1], shortOption)));
}

// The help, the device the editor runs on between its two parts.
const char HelpStart[] =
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
    "input and output are not ";
const char HelpEnd[] =
    " that the editor can use, or when\n"
    "this help or the version cannot be written.\n";

// Help and version are the whole output: a full disk or a closed pipe is
// an error, told in one line, and the exit status 1.
int Printed() { return CloseStandardOutputOf("hkfedit") ? 0 : 1; }

}  // namespace

int main(int argc, char** argv) {
    PrepareProgramHost(&argc, &argv);
    // Options only as the single argument, so that every positional command
    // line keeps its meaning.
    if (Asks(argc, argv, "--help", "-h")) {
        std::fputs(HelpStart, stdout);
        std::fputs(ProgramScreenDevice(), stdout);
        std::fputs(HelpEnd, stdout);
        return Printed();
    }
    if (Asks(argc, argv, "--version", nullptr)) {
        std::puts("hkfedit " HKF_VERSION);
        return Printed();
    }
    std::unique_ptr<Machine> machine = NewProgramMachine();
    UseMachine(machine.get());
    RunProgram(argc, argv);
}
