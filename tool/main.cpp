// hkftool: builds and inspects text catalogues and scheme files.
#include <cstdio>
#include <cstring>

#include "commands.h"
#include "standard_output.h"

namespace {

void Usage(FILE* to) {
    std::fputs(
        "usage: hkftool texts build SRC OUT.tex [--short]\n"
        "       hkftool texts dump FILE.tex\n"
        "       hkftool scheme dump FILE.hkf\n"
        "       hkftool scheme build SRC OUT.hkf\n"
        "       hkftool scheme diff OLD.hkf NEW.hkf [--texts CATALOGUE.tex]\n"
        "       hkftool scheme check FILE.hkf [--texts CATALOGUE.tex]\n"
        "Each subcommand takes --help.\n"
        "Exit status: 0 success, 1 bad input or a failed write, 2 bad usage;\n"
        "scheme diff and scheme check: 0 same / readable, 1 different / unreadable, 2 error.\n",
        to);
}

}  // namespace

int main(int argc, char** argv) {
    CloseStandardOutputAtExit();
    if (argc < 2) {
        std::fputs("hkftool: expected a command, 'texts' or 'scheme' (try 'hkftool --help')\n", stderr);
        return 2;
    }
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        Usage(stdout);
        return 0;
    }
    if (!std::strcmp(argv[1], "texts")) return TextsCommand(argc - 2, argv + 2);
    if (!std::strcmp(argv[1], "scheme")) return SchemeCommand(argc - 2, argv + 2);
    std::fprintf(stderr, "hkftool: unknown command '%s' (try 'hkftool --help')\n", argv[1]);
    return 2;
}
