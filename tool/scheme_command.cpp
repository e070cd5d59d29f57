// hkftool scheme: dump a scheme file as text, build one from text, compare
// two, find unreadable colours.
#include <cstdio>
#include <string>
#include <vector>

#include "colour_output.h"
#include "command_line.h"
#include "commands.h"
#include "element_labels.h"
#include "scheme/colour_scheme.h"
#include "scheme_check.h"
#include "scheme_diff.h"
#include "scheme_text.h"
#include "standard_output.h"
#include "tool_files.h"

namespace {

const uint8_t* Bytes(const std::string& file) { return reinterpret_cast<const uint8_t*>(file.data()); }

// The names of elements and settings: the catalogue's (--texts, else the
// bundled one). Status 2 after a one-line error when --texts cannot be
// read, else -1.
int ReadLabels(const CommandLine& line, ElementLabels* labels, int failure = 2) {
    std::string error;
    if (!ReadLabelsFor(line.Value("--texts"), labels, &error)) return line.Fail(error, failure);
    return -1;
}

// Swatches on the report as --color asks; 2 after a one-line error for
// a value it does not know, else -1.
int ChooseColour(const CommandLine& line) {
    ColourChoice choice = ColourChoice::Auto;
    const std::string* value = line.Value("--color");
    if (value && !ParseColourChoice(*value, &choice))
        return BadUsage(line.command, "unknown --color '" + *value + "' (auto, always or never)");
    UseColourSwatches(WantsColour(choice));
    return -1;
}

// A scheme file, read as the editor reads a short one (with a note on
// standard error); false after a one-line error with status failure.
bool ReadScheme(const CommandLine& line, const std::string& path, std::string* bytes, int failure, int* status) {
    std::string error, note;
    if (!ReadSchemeFile(path, bytes, &error, &note)) {
        *status = line.Fail(error, failure);
        return false;
    }
    if (!note.empty()) line.Fail(note);
    return true;
}

}  // namespace

int RunSchemeDump(const CommandLine& line) {
    ElementLabels labels;
    if (int failed = ReadLabels(line, &labels, 1); failed >= 0) return failed;
    std::string bytes;
    int status = 0;
    if (!ReadScheme(line, line.operands[0], &bytes, 1, &status)) return status;
    const std::string* output = line.Value("-o");
    return WriteCommandOutput(line, output ? *output : "-", DumpSchemeText(Bytes(bytes), &labels));
}

int RunSchemeDiff(const CommandLine& line) {
    ElementLabels labels;
    if (int failed = ReadLabels(line, &labels); failed >= 0) return failed;
    if (int failed = ChooseColour(line); failed >= 0) return failed;
    std::string before, after;
    int status = 0;
    if (!ReadScheme(line, line.operands[0], &before, 2, &status) ||
        !ReadScheme(line, line.operands[1], &after, 2, &status))
        return status;
    std::vector<std::string> lines = SchemeDifferences(Bytes(before), Bytes(after), labels);
    for (const std::string& difference : lines) std::printf("%s\n", difference.c_str());
    if (!CloseStandardOutput()) return 2;
    return lines.empty() ? 0 : 1;
}

int RunSchemeCheck(const CommandLine& line) {
    ElementLabels labels;
    if (int failed = ReadLabels(line, &labels); failed >= 0) return failed;
    if (int failed = ChooseColour(line); failed >= 0) return failed;
    std::string bytes;
    int status = 0;
    if (!ReadScheme(line, line.operands[0], &bytes, 2, &status)) return status;
    ColourFindings findings = CheckSchemeColours(Bytes(bytes), labels);
    for (const std::string& finding : findings.lines) std::printf("%s\n", finding.c_str());
    if (!CloseStandardOutput()) return 2;
    return findings.unreadable ? 1 : 0;
}

int RunSchemeBuild(const CommandLine& line) {
    const std::string& source = line.operands[0];
    std::string text, error;
    if (!ReadInput(source, SchemeInputLimit, &text, &error)) return line.Fail(error);
    uint8_t bytes[SchemeFileSize];
    std::vector<SchemeTextError> errors;
    if (!BuildSchemeText(text, bytes, &errors)) {
        for (const SchemeTextError& e : errors)
            line.Fail(InputName(source) + ":" + std::to_string(e.line) + ": " + e.message);
        return 1;
    }
    return WriteCommandOutput(line, line.operands[1],
                              std::string(reinterpret_cast<const char*>(bytes), SchemeFileSize));
}
