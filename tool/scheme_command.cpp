// hkftool scheme: dump a scheme file as text, build one from text.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "commands.h"
#include "scheme/colour_scheme.h"
#include "scheme_machine.h"
#include "scheme_text.h"

namespace {

const char DumpUsage[] =
    "usage: hkftool scheme dump FILE.hkf\n"
    "Writes the scheme file FILE.hkf (1326 bytes) to standard output in text form:\n"
    "every byte, with the element colours named. 'hkftool scheme build' reads it back.\n";

const char BuildUsage[] =
    "usage: hkftool scheme build SRC OUT.hkf\n"
    "Builds the scheme file OUT.hkf from the text form SRC (as 'hkftool scheme dump'\n"
    "writes it). Bytes that SRC leaves out are 0. OUT.hkf is replaced only when the\n"
    "whole file has been written.\n";

const char SchemeUsage[] =
    "usage: hkftool scheme dump FILE.hkf\n"
    "       hkftool scheme build SRC OUT.hkf\n";

bool IsHelp(const char* argument) { return !std::strcmp(argument, "--help") || !std::strcmp(argument, "-h"); }

// --help alone prints the usage on standard output; any other wrong count
// of arguments prints it on standard error. -1 when the arguments are fine.
int CheckArguments(int argc, char** argv, int wanted, const char* usage) {
    if (argc == 1 && IsHelp(argv[0])) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc != wanted) {
        std::fputs(usage, stderr);
        return 2;
    }
    return -1;
}

bool ReadAll(const char* path, std::string* contents) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        errno = EISDIR;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *contents = buffer.str();
    return !in.bad();
}

int Dump(int argc, char** argv) {
    int usage = CheckArguments(argc, argv, 1, DumpUsage);
    if (usage >= 0) return usage;
    std::string bytes;
    if (!ReadAll(argv[0], &bytes)) {
        std::fprintf(stderr, "hkftool scheme dump: cannot read %s: %s\n", argv[0], std::strerror(errno));
        return 1;
    }
    if (bytes.size() != size_t(SchemeFileSize)) {
        std::fprintf(stderr, "hkftool scheme dump: %s is %zu bytes long; a scheme file has %d\n", argv[0],
                     bytes.size(), SchemeFileSize);
        return 1;
    }
    std::string text = DumpSchemeText(reinterpret_cast<const uint8_t*>(bytes.data()));
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout)) {
        std::fprintf(stderr, "hkftool scheme dump: cannot write the text\n");
        return 1;
    }
    return 0;
}

int Build(int argc, char** argv) {
    int usage = CheckArguments(argc, argv, 2, BuildUsage);
    if (usage >= 0) return usage;
    std::string text;
    if (!ReadAll(argv[0], &text)) {
        std::fprintf(stderr, "hkftool scheme build: cannot read %s: %s\n", argv[0], std::strerror(errno));
        return 1;
    }
    uint8_t bytes[SchemeFileSize];
    std::string error;
    int line = 0;
    if (!BuildSchemeText(text, bytes, &line, &error)) {
        std::fprintf(stderr, "hkftool scheme build: %s:%d: %s\n", argv[0], line, error.c_str());
        return 1;
    }
    UseToolMachine();
    if (!WriteFileAtomically(argv[1], bytes, SchemeFileSize)) {
        std::fprintf(stderr, "hkftool scheme build: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

}  // namespace

int SchemeCommand(int argc, char** argv) {
    if (argc >= 1 && IsHelp(argv[0])) {
        std::fputs(SchemeUsage, stdout);
        return 0;
    }
    if (argc >= 1 && !std::strcmp(argv[0], "dump")) return Dump(argc - 1, argv + 1);
    if (argc >= 1 && !std::strcmp(argv[0], "build")) return Build(argc - 1, argv + 1);
    if (argc >= 1) std::fprintf(stderr, "hkftool scheme: unknown subcommand '%s'\n", argv[0]);
    std::fputs(SchemeUsage, stderr);
    return 2;
}
