// hkftool scheme: dump a scheme file as text, build one from text, compare
// two, find unreadable colours.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_line.h"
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
    "noted, without counting as unreadable. An element whose group base reaches\n"
    "past the attribute bytes has no colours the editor can read: it is listed as\n"
    "unreadable. With --texts the elements have their names from the catalogue.\n"
    "Exit status: 0 every colour is readable, 1 some are not, 2 an error.\n";

const char SchemeUsage[] =
    "usage: hkftool scheme dump FILE.hkf\n"
    "       hkftool scheme build SRC OUT.hkf\n"
    "       hkftool scheme diff OLD.hkf NEW.hkf [--texts CATALOGUE.tex]\n"
    "       hkftool scheme check FILE.hkf [--texts CATALOGUE.tex]\n"
    "Exit status of dump and build: 0 success, 1 bad input or a failed write, 2 bad usage.\n"
    "Of diff and check: 0 same / readable, 1 different / unreadable, 2 error.\n";

// A scheme file is 1326 bytes; reading stops well beyond that.
constexpr size_t InputLimit = 1 << 20;

int Fail(const char* command, const std::string& message, int status = 1) {
    std::fprintf(stderr, "hkftool %s: %s\n", command, EscapedText(message).c_str());
    return status;
}

// Reads a whole scheme file; false with a one-line error otherwise.
bool ReadSchemeFile(const std::string& path, std::string* bytes, std::string* error) {
    if (!ReadInput(path, InputLimit, bytes, error)) return false;
    if (bytes->size() == size_t(SchemeFileSize)) return true;
    *error = InputName(path) + " is " + std::to_string(bytes->size()) + " bytes long; a scheme file has " +
             std::to_string(SchemeFileSize);
    return false;
}

const uint8_t* Bytes(const std::string& file) { return reinterpret_cast<const uint8_t*>(file.data()); }

int Dump(int argc, char** argv) {
    CommandLine line;
    int usage = ReadCommandLine(argc, argv, {"scheme dump", {}, 1, "expected FILE.hkf", DumpUsage, 1}, &line);
    if (usage >= 0) return usage;
    std::string bytes, error;
    if (!ReadSchemeFile(line.operands[0], &bytes, &error)) return Fail("scheme dump", error);
    std::string text = DumpSchemeText(Bytes(bytes));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return CloseStandardOutput() ? 0 : 1;
}

// The files of diff and check and the element names for them. Errors
// have status 2. -1 when they are fine.
struct CompareArguments {
    std::vector<std::string> files;
    ElementLabels labels;
};

int ParseCompareArguments(int argc, char** argv, const CommandRules& rules, CompareArguments* arguments) {
    CommandLine line;
    int usage = ReadCommandLine(argc, argv, rules, &line);
    if (usage >= 0) return usage;
    arguments->files = line.operands;
    std::string error;
    DefaultElementLabels(&arguments->labels);
    if (const std::string* texts = line.Value("--texts");
        texts && !ReadElementLabels(*texts, &arguments->labels, &error))
        return Fail(rules.command, error, 2);
    return -1;
}

int Diff(int argc, char** argv) {
    CompareArguments arguments;
    int usage = ParseCompareArguments(argc, argv,
                                      {"scheme diff",
                                       {{"--texts", "a catalogue"}},
                                       2,
                                       "expected OLD.hkf NEW.hkf [--texts CATALOGUE.tex]",
                                       DiffUsage,
                                       2},
                                      &arguments);
    if (usage >= 0) return usage;
    std::string before, after, error;
    if (!ReadSchemeFile(arguments.files[0], &before, &error) || !ReadSchemeFile(arguments.files[1], &after, &error))
        return Fail("scheme diff", error, 2);
    std::vector<std::string> lines = SchemeDifferences(Bytes(before), Bytes(after), arguments.labels);
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    if (!CloseStandardOutput()) return 2;
    return lines.empty() ? 0 : 1;
}

int Check(int argc, char** argv) {
    CompareArguments arguments;
    int usage = ParseCompareArguments(
        argc, argv,
        {"scheme check", {{"--texts", "a catalogue"}}, 1, "expected FILE.hkf [--texts CATALOGUE.tex]", CheckUsage, 2},
        &arguments);
    if (usage >= 0) return usage;
    std::string bytes, error;
    if (!ReadSchemeFile(arguments.files[0], &bytes, &error)) return Fail("scheme check", error, 2);
    ColourFindings findings = CheckSchemeColours(Bytes(bytes), arguments.labels);
    for (const std::string& line : findings.lines) std::printf("%s\n", line.c_str());
    if (!CloseStandardOutput()) return 2;
    return findings.unreadable ? 1 : 0;
}

int Build(int argc, char** argv) {
    CommandLine line;
    int usage = ReadCommandLine(argc, argv, {"scheme build", {}, 2, "expected SRC OUT.hkf", BuildUsage, 1}, &line);
    if (usage >= 0) return usage;
    const std::string& source = line.operands[0];
    std::string text, error;
    if (!ReadInput(source, InputLimit, &text, &error)) return Fail("scheme build", error);
    uint8_t bytes[SchemeFileSize];
    int sourceLine = 0;
    if (!BuildSchemeText(text, bytes, &sourceLine, &error))
        return Fail("scheme build", InputName(source) + ":" + std::to_string(sourceLine) + ": " + error);
    if (!WriteOutput(line.operands[1], std::string(reinterpret_cast<const char*>(bytes), SchemeFileSize), &error))
        return Fail("scheme build", error);
    return 0;
}

}  // namespace

int SchemeCommand(int argc, char** argv) {
    if (argc < 1) return BadUsage("scheme", "expected 'dump', 'build', 'diff' or 'check'");
    if (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h")) {
        if (argc > 1) return BadUsage("scheme", std::string(argv[0]) + " takes no other arguments");
        std::fputs(SchemeUsage, stdout);
        return 0;
    }
    if (!std::strcmp(argv[0], "dump")) return Dump(argc - 1, argv + 1);
    if (!std::strcmp(argv[0], "build")) return Build(argc - 1, argv + 1);
    if (!std::strcmp(argv[0], "diff")) return Diff(argc - 1, argv + 1);
    if (!std::strcmp(argv[0], "check")) return Check(argc - 1, argv + 1);
    return BadUsage("scheme", std::string("unknown subcommand '") + argv[0] + "'");
}
