// hkftool scheme: dump a scheme file as text, build one from text, compare
// two, find unreadable colours.
#include <cstdio>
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

namespace {

const uint8_t* Bytes(const std::string& file) { return reinterpret_cast<const uint8_t*>(file.data()); }

// The element names for diff and check: the catalogue's with --texts.
// Status 2 after a one-line error when it cannot be read, else -1.
int ReadLabels(const CommandLine& line, ElementLabels* labels) {
    std::string error;
    DefaultElementLabels(labels);
    if (const std::string* texts = line.Value("--texts"); texts && !ReadElementLabels(*texts, labels, &error))
        return line.Fail(error, 2);
    return -1;
}

}  // namespace

int RunSchemeDump(const CommandLine& line) {
    std::string bytes, error;
    if (!ReadSchemeFile(line.operands[0], &bytes, &error)) return line.Fail(error);
    std::string text = DumpSchemeText(Bytes(bytes));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return CloseStandardOutput() ? 0 : 1;
}

int RunSchemeDiff(const CommandLine& line) {
    ElementLabels labels;
    if (int failed = ReadLabels(line, &labels); failed >= 0) return failed;
    std::string before, after, error;
    if (!ReadSchemeFile(line.operands[0], &before, &error) || !ReadSchemeFile(line.operands[1], &after, &error))
        return line.Fail(error, 2);
    std::vector<std::string> lines = SchemeDifferences(Bytes(before), Bytes(after), labels);
    for (const std::string& difference : lines) std::printf("%s\n", difference.c_str());
    if (!CloseStandardOutput()) return 2;
    return lines.empty() ? 0 : 1;
}

int RunSchemeCheck(const CommandLine& line) {
    ElementLabels labels;
    if (int failed = ReadLabels(line, &labels); failed >= 0) return failed;
    std::string bytes, error;
    if (!ReadSchemeFile(line.operands[0], &bytes, &error)) return line.Fail(error, 2);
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
    int sourceLine = 0;
    if (!BuildSchemeText(text, bytes, &sourceLine, &error))
        return line.Fail(InputName(source) + ":" + std::to_string(sourceLine) + ": " + error);
    if (!WriteOutput(line.operands[1], std::string(reinterpret_cast<const char*>(bytes), SchemeFileSize), &error))
        return line.Fail(error);
    return 0;
}
