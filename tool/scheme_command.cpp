// hkftool scheme: dump a scheme file as text, build one from text.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "scheme/colour_scheme.h"
#include "scheme_text.h"
#include "standard_output.h"
#include "tool_files.h"
#include "utf8_text.h"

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

// A scheme file is 1326 bytes; reading stops well beyond that.
constexpr size_t InputLimit = 1 << 20;

// --help alone prints the usage on standard output; any other wrong count
// of arguments is a one-line error. -1 when the arguments are fine.
int CheckArguments(int argc, char** argv, int wanted, const char* command, const char* expected,
                   const char* usage) {
    if (argc == 1 && IsHelp(argv[0])) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc != wanted) {
        std::fprintf(stderr, "hkftool scheme %s: expected %s (try 'hkftool scheme %s --help')\n", command, expected,
                     command);
        return 2;
    }
    return -1;
}

int Fail(const char* command, const std::string& message) {
    std::fprintf(stderr, "hkftool scheme %s: %s\n", command, EscapedText(message).c_str());
    return 1;
}

int Dump(int argc, char** argv) {
    int usage = CheckArguments(argc, argv, 1, "dump", "FILE.hkf", DumpUsage);
    if (usage >= 0) return usage;
    std::string bytes, error;
    if (!ReadInput(argv[0], InputLimit, &bytes, &error)) return Fail("dump", error);
    if (bytes.size() != size_t(SchemeFileSize))
        return Fail("dump", std::string(argv[0]) + " is " + std::to_string(bytes.size()) +
                                " bytes long; a scheme file has " + std::to_string(SchemeFileSize));
    std::string text = DumpSchemeText(reinterpret_cast<const uint8_t*>(bytes.data()));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return CloseStandardOutput() ? 0 : 1;
}

int Build(int argc, char** argv) {
    int usage = CheckArguments(argc, argv, 2, "build", "SRC OUT.hkf", BuildUsage);
    if (usage >= 0) return usage;
    std::string text, error;
    if (!ReadInput(argv[0], InputLimit, &text, &error)) return Fail("build", error);
    uint8_t bytes[SchemeFileSize];
    int line = 0;
    if (!BuildSchemeText(text, bytes, &line, &error))
        return Fail("build", std::string(argv[0]) + ":" + std::to_string(line) + ": " + error);
    if (!WriteOutput(argv[1], std::string(reinterpret_cast<const char*>(bytes), SchemeFileSize), &error))
        return Fail("build", error);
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
    if (argc >= 1)
        std::fprintf(stderr, "hkftool scheme: unknown subcommand '%s' (try 'hkftool scheme --help')\n", argv[0]);
    else
        std::fputs("hkftool scheme: expected 'dump' or 'build' (try 'hkftool scheme --help')\n", stderr);
    return 2;
}
