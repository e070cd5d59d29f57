// hkftool texts check: every text against the room of each place it is shown in.
#include "texts_check.h"

#include <cstdio>

#include "catalogue/text_numbers.h"
#include "command_line.h"
#include "commands.h"
#include "screen/writers.h"
#include "standard_output.h"
#include "text_file.h"
#include "tool_files.h"

// Tries each text against every use whose number range includes it, so one text can give several
// lines. A text that fills its place exactly passes: with room for 23, 23 cells are fine and 24
// are reported.
std::vector<std::string> TextsTooLong(const std::vector<CatalogueText>& texts, const std::string& name) {
    std::vector<std::string> lines;
    for (const CatalogueText& text : texts)
        for (const TextUse& use : TextUses) {
            if (use.cells == NotShown || text.number < use.first || text.number > use.last) continue;
            int cells = TextCells(text.bytes.c_str());
            if (cells <= use.cells) continue;
            std::string where = name + (text.line ? ":" + std::to_string(text.line) : "") + ": ";
            lines.push_back(where + "text " + std::to_string(text.number) + " (" + use.use + ") is " +
                            std::to_string(cells) + " characters long; its place holds " + std::to_string(use.cells));
        }
    return lines;
}

// Reads a built catalogue, not a source, so its findings carry no line numbers. Status 1 means
// that texts are too long; 2 is kept for input that can't be read and output that can't be
// written.
int RunTextsCheck(const CommandLine& line) {
    const std::string& path = line.operands[0];
    const std::string name = InputName(path);
    std::string bytes, error;
    if (!ReadInput(path, CatalogueInputLimit, &bytes, &error)) return line.Fail(error, 2);
    TextFileContents contents;
    if (!ReadTextFile(bytes, &contents, &error)) return line.Fail(name + ": " + error, 2);
    std::vector<std::string> tooLong = TextsTooLong(contents.texts, name);
    for (const std::string& finding : tooLong) std::printf("%s\n", finding.c_str());
    // Closed before the result is chosen, so that a failed write of the findings gives 2 and not 0
    // or 1.
    if (!CloseStandardOutput()) return 2;
    return tooLong.empty() ? 0 : 1;
}
