// hkftool: builds and inspects text catalogues and scheme files.
#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "platform/windows/utf8_arguments.h"
#include "platform/windows/utf8_console.h"
#endif

#include "bundled_files.h"
#include "commands.h"
#include "standard_output.h"
#include "utf8_text.h"

namespace {

void Usage(FILE* to) {
    std::fputs(
        "usage: hkftool texts build SRC OUT.tex [--short]\n"
        "       hkftool texts dump FILE.tex\n"
        "       hkftool scheme dump FILE.hkf\n"
        "       hkftool scheme build SRC OUT.hkf\n"
        "       hkftool scheme diff OLD.hkf NEW.hkf [--texts CATALOGUE.tex]\n"
        "       hkftool scheme check FILE.hkf [--texts CATALOGUE.tex]\n"
        "       hkftool show SCHEME.hkf [--texts CATALOGUE.tex] [--keys KEYS]\n"
        "                    [--format svg|html|ansi|text] [-o OUT]\n"
        "       hkftool --help | --version\n"
        "Options:\n"
        "  --short     texts build: write the short form (resident texts only)\n"
        "  --texts CATALOGUE.tex  scheme diff and check: element names from the catalogue;\n"
        "              show: the catalogue the editor runs with (default: the bundled one)\n"
        "  --keys KEYS show: key names typed into the editor, e.g. \"Down Down Enter\"\n"
        "  --format F  show: the picture as svg (default), html, ansi or text\n"
        "  -o OUT      show: write the picture to OUT instead of standard output\n"
        "  -h, --help  print this help; after a subcommand, that subcommand's help\n"
        "  --version   print the version\n"
        "Every input must be a regular file; '-' reads standard input instead, and\n"
        "'--' ends the options. A FIFO, device or directory is refused.\n"
        "Exit status: 0 success, 1 bad input (a file that cannot be read, written\n"
        "or understood) or a failed write, 2 bad usage (an unknown option, a wrong\n"
        "number of arguments, or --help or --version beside other arguments);\n"
        "scheme diff and scheme check: 0 same / readable, 1 different / unreadable, 2 error.\n",
        to);
    std::fprintf(to, "Bundled catalogue and demo scheme: %s\n", BundledDataDir().c_str());
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    UseUtf8Arguments(&argc, &argv);
    UseUtf8ConsoleOutput();
    // The output byte for byte as on Linux: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    CloseStandardOutputAtExit();
    if (argc < 2) {
        std::fputs("hkftool: expected a command, 'texts', 'scheme' or 'show' (try 'hkftool --help')\n", stderr);
        return 2;
    }
    const bool help = !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h");
    if ((help || !std::strcmp(argv[1], "--version")) && argc > 2) {
        std::fprintf(stderr, "hkftool: %s takes no other arguments (try 'hkftool --help')\n", argv[1]);
        return 2;
    }
    if (help) {
        Usage(stdout);
        return 0;
    }
    if (!std::strcmp(argv[1], "--version")) {
        std::puts("hkftool " HKF_VERSION);
        return 0;
    }
    if (!std::strcmp(argv[1], "texts")) return TextsCommand(argc - 2, argv + 2);
    if (!std::strcmp(argv[1], "scheme")) return SchemeCommand(argc - 2, argv + 2);
    if (!std::strcmp(argv[1], "show")) return ShowCommand(argc - 2, argv + 2);
    std::fprintf(stderr, "hkftool: unknown %s '%s' (try 'hkftool --help')\n", argv[1][0] == '-' ? "option" : "command",
                 EscapedText(argv[1]).c_str());
    return 2;
}
