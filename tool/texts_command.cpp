// hkftool texts: build a catalogue from its source, dump one as source.
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "standard_output.h"
#include "text_file.h"
#include "text_source.h"
#include "texts_check.h"
#include "tool_files.h"
#include "utf8_text.h"

// Nothing is written until the source has parsed and the catalogue has been built, so a bad source
// leaves the output alone.
int RunTextsBuild(const CommandLine& line) {
    const std::string* paths = line.operands.data();
    const bool shortForm = line.Has("--short");

    std::string source, error;
    if (!ReadInput(paths[0], CatalogueInputLimit, &source, &error)) return line.Fail(error);
    std::vector<CatalogueText> texts;
    std::vector<std::string> errors;
    if (!ParseTextSource(source, InputName(paths[0]), &texts, &errors)) {
        for (const std::string& e : errors) line.Fail(e);
        return 1;
    }
    std::string bytes;
    if (!BuildTextFile(texts, shortForm, InputName(paths[0]), &bytes, &error)) return line.Fail(error);
    if (int written = WriteCommandOutput(line, paths[1], bytes); written != 0) return written;
    // Texts that are too long are only warned about, after the catalogue is written; the status
    // stays 0.
    for (const std::string& tooLong : TextsTooLong(texts, InputName(paths[0]))) line.Fail("warning: " + tooLong);
    return 0;
}

// Writes as much of the catalogue as it can and reports the rest, so a source may come out even
// when the status is 1.
int RunTextsDump(const CommandLine& line) {
    const std::string& path = line.operands[0];
    const std::string name = InputName(path);
    std::string bytes, error;
    if (!ReadInput(path, CatalogueInputLimit, &bytes, &error)) return line.Fail(error);
    TextFileContents contents;
    if (!ReadTextFile(bytes, &contents, &error)) return line.Fail(name + ": " + error);

    // Texts that a build would refuse go in as comments, so that the source
    // builds and still shows them.
    std::vector<std::string> problems = contents.problems;
    std::vector<CatalogueText> kept;
    std::string source = "# Text catalogue " + EscapedText(name) + ", " +
                         (contents.shortForm ? "short form (build it with --short).\n" : "long form.\n");
    for (const CatalogueText& text : contents.texts) {
        // Compares with the last text kept, not the last one read. Of three texts numbered 7 the
        // first is kept, if nothing else is wrong with it, and the other two are both refused as
        // given twice.
        std::string refusal = TextRefusal(text, kept.empty() ? nullptr : &kept.back(), contents.shortForm);
        if (refusal.empty()) {
            kept.push_back(text);
            source += FormatTextLine(text) + "\n";
            continue;
        }
        std::string why = "text " + std::to_string(text.number) + " " + refusal;
        problems.push_back(why + "; it is left in the source as a comment");
        // Deleting the "#" in front of the formatted text turns it back into a source line.
        source += "# left out: " + why + "\n#" + FormatTextLine(text) + "\n";
    }
    std::string built;
    // A trial build whose bytes are dropped: it catches the limits on total size and count, which
    // TextRefusal doesn't check, before a source is written that couldn't be built.
    if (!BuildTextFile(kept, contents.shortForm, name, &built, &error)) return line.Fail(error);
    const std::string* output = line.Value("-o");
    int written = WriteCommandOutput(line, output ? *output : "-", source);
    for (const std::string& problem : problems) line.Fail(name + ": " + problem);
    // Any problem gives 1, even if the source was written in full.
    return written || !problems.empty() ? 1 : 0;
}
