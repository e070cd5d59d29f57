// hkftool scheme: dump a scheme file as text, build one from text, compare
// two, find unreadable colours.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"
#include "element_labels.h"
#include "scheme/colour_scheme.h"
#include "scheme_check.h"
#include "scheme_diff.h"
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

const char DiffUsage[] =
    "usage: hkftool scheme diff OLD.hkf NEW.hkf [--texts CATALOGUE.tex]\n"
    "Lists every difference between two scheme files, one line each, by section:\n"
    "element colours by element and byte as colour names, settings and key line\n"
    "values, layout block, group bases, header and reserved bytes. With --texts\n"
    "the elements have their names from the catalogue.\n"
    "Exit status: 0 the files are the same, 1 they differ, 2 an error.\n";

const char CheckUsage[] =
    "usage: hkftool scheme check FILE.hkf [--texts CATALOGUE.tex]\n"
    "Lists every element colour whose text would be unreadable: foreground the\n"
    "same as the background (invisible), or a contrast ratio below 3:1 between\n"
    "their PC colours (relative luminance, as for the web). Blinking colours are\n"
    "noted, without counting as unreadable. With --texts the elements have their\n"
    "names from the catalogue.\n"
    "Exit status: 0 every colour is readable, 1 some are not, 2 an error.\n";

const char SchemeUsage[] =
    "usage: hkftool scheme dump FILE.hkf\n"
    "       hkftool scheme build SRC OUT.hkf\n"
    "       hkftool scheme diff OLD.hkf NEW.hkf [--texts CATALOGUE.tex]\n"
    "       hkftool scheme check FILE.hkf [--texts CATALOGUE.tex]\n"
    "Exit status of dump and build: 0 success, 1 bad input or a failed write, 2 bad usage.\n"
    "Of diff and check: 0 same / readable, 1 different / unreadable, 2 error.\n";

bool IsHelp(const char* argument) { return !std::strcmp(argument, "--help") || !std::strcmp(argument, "-h"); }

// A scheme file is 1326 bytes; reading stops well beyond that.
constexpr size_t InputLimit = 1 << 20;

// --help alone prints the usage on standard output; any other wrong count
// of arguments is a one-line error. -1 when the arguments are fine.
int CheckArguments(int argc, char** argv, int wanted, const char* command, const char* expected, const char* usage) {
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

int Fail(const char* command, const std::string& message, int status = 1) {
    std::fprintf(stderr, "hkftool scheme %s: %s\n", command, EscapedText(message).c_str());
    return status;
}

// Reads a whole scheme file; false with a one-line error otherwise.
bool ReadSchemeFile(const std::string& path, std::string* bytes, std::string* error) {
    if (!ReadInput(path, InputLimit, bytes, error)) return false;
    if (bytes->size() == size_t(SchemeFileSize)) return true;
    *error = path + " is " + std::to_string(bytes->size()) + " bytes long; a scheme file has " +
             std::to_string(SchemeFileSize);
    return false;
}

const uint8_t* Bytes(const std::string& file) { return reinterpret_cast<const uint8_t*>(file.data()); }

int Dump(int argc, char** argv) {
    int usage = CheckArguments(argc, argv, 1, "dump", "FILE.hkf", DumpUsage);
    if (usage >= 0) return usage;
    std::string bytes, error;
    if (!ReadSchemeFile(argv[0], &bytes, &error)) return Fail("dump", error);
    std::string text = DumpSchemeText(Bytes(bytes));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return CloseStandardOutput() ? 0 : 1;
}

// The arguments of diff and check: wanted file names and --texts
// CATALOGUE.tex, anywhere. Errors have status 2. -1 when they are fine.
struct CompareArguments {
    std::string files[2];
    ElementLabels labels;
};

int ParseCompareArguments(int argc, char** argv, int wanted, const char* command, const char* expected,
                          const char* usage, CompareArguments* arguments) {
    int count = 0;
    const char* texts = nullptr;
    for (int i = 0; i < argc; ++i) {
        std::string argument = argv[i];
        if (IsHelp(argv[i])) {
            std::fputs(usage, stdout);
            return CloseStandardOutput() ? 0 : 2;
        }
        std::string hint = std::string(" (try 'hkftool scheme ") + command + " --help')";
        if (argument == "--texts") {
            if (i + 1 == argc) return Fail(command, "--texts needs a catalogue" + hint, 2);
            texts = argv[++i];
        } else if (argument[0] == '-' && argument.size() > 1) {
            return Fail(command, "unknown option '" + argument + "'" + hint, 2);
        } else {
            if (count < wanted) arguments->files[count] = argument;
            ++count;
        }
    }
    if (count != wanted)
        return Fail(command, std::string("expected ") + expected + " (try 'hkftool scheme " + command + " --help')", 2);
    std::string error;
    DefaultElementLabels(&arguments->labels);
    if (texts && !ReadElementLabels(texts, &arguments->labels, &error)) return Fail(command, error, 2);
    return -1;
}

int Diff(int argc, char** argv) {
    CompareArguments arguments;
    int usage =
        ParseCompareArguments(argc, argv, 2, "diff", "OLD.hkf NEW.hkf [--texts CATALOGUE.tex]", DiffUsage, &arguments);
    if (usage >= 0) return usage;
    std::string before, after, error;
    if (!ReadSchemeFile(arguments.files[0], &before, &error) || !ReadSchemeFile(arguments.files[1], &after, &error))
        return Fail("diff", error, 2);
    std::vector<std::string> lines = SchemeDifferences(Bytes(before), Bytes(after), arguments.labels);
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    if (!CloseStandardOutput()) return 2;
    return lines.empty() ? 0 : 1;
}

int Check(int argc, char** argv) {
    CompareArguments arguments;
    int usage =
        ParseCompareArguments(argc, argv, 1, "check", "FILE.hkf [--texts CATALOGUE.tex]", CheckUsage, &arguments);
    if (usage >= 0) return usage;
    std::string bytes, error;
    if (!ReadSchemeFile(arguments.files[0], &bytes, &error)) return Fail("check", error, 2);
    ColourFindings findings = CheckSchemeColours(Bytes(bytes), arguments.labels);
    for (const std::string& line : findings.lines) std::printf("%s\n", line.c_str());
    if (!CloseStandardOutput()) return 2;
    return findings.unreadable ? 1 : 0;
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
    if (argc >= 1 && !std::strcmp(argv[0], "diff")) return Diff(argc - 1, argv + 1);
    if (argc >= 1 && !std::strcmp(argv[0], "check")) return Check(argc - 1, argv + 1);
    if (argc >= 1)
        std::fprintf(stderr, "hkftool scheme: unknown subcommand '%s' (try 'hkftool scheme --help')\n", argv[0]);
    else
        std::fputs("hkftool scheme: expected 'dump', 'build', 'diff' or 'check' (try 'hkftool scheme --help')\n",
                   stderr);
    return 2;
}
