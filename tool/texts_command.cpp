// hkftool texts: build a catalogue from its source, dump one as source.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "standard_output.h"
#include "text_file.h"
#include "text_source.h"
#include "tool_files.h"
#include "utf8_text.h"

namespace {

const char BuildHelp[] =
    "usage: hkftool texts build SRC OUT.tex [--short]\n"
    "Builds a text catalogue from its UTF-8 source. Each line of SRC is\n"
    "  NUMBER resident \"TEXT\"   or   NUMBER demand \"TEXT\"\n"
    "with NUMBER 0 to 32767; '#' starts a comment. In TEXT, \\\" is a quote,\n"
    "\\\\ a backslash and \\xHH the code page 437 byte HH. Texts kept on demand\n"
    "hold at most 149 bytes. --short writes the short form, which holds\n"
    "resident texts only.\n";

const char DumpHelp[] =
    "usage: hkftool texts dump FILE.tex\n"
    "Writes every text of a catalogue to standard output in the source form\n"
    "that 'hkftool texts build' reads. Entries that point nowhere are left out;\n"
    "texts that a build would refuse (a number given twice or above 32767, a\n"
    "text kept on demand that is too long) are written as comments. Either is\n"
    "reported on standard error and makes the exit status 1.\n";

const char TextsHelp[] =
    "usage: hkftool texts build SRC OUT.tex [--short]\n"
    "       hkftool texts dump FILE.tex\n";

int Fail(const char* command, const std::string& message) {
    std::fprintf(stderr, "hkftool texts %s: %s\n", command, EscapedText(message).c_str());
    return 1;
}

int Build(int argc, char** argv) {
    CommandLine line;
    int usage = ReadCommandLine(
        argc, argv, {"texts build", {{"--short", nullptr}}, 2, "expected SRC OUT.tex [--short]", BuildHelp, 1}, &line);
    if (usage >= 0) return usage;
    const std::string* paths = line.operands.data();
    const bool shortForm = line.Has("--short");

    std::string source, error;
    if (!ReadInput(paths[0], CatalogueInputLimit, &source, &error)) return Fail("build", error);
    std::vector<CatalogueText> texts;
    if (!ParseTextSource(source, InputName(paths[0]), &texts, &error)) return Fail("build", error);
    std::string bytes;
    if (!BuildTextFile(texts, shortForm, InputName(paths[0]), &bytes, &error)) return Fail("build", error);
    if (!WriteOutput(paths[1], bytes, &error)) return Fail("build", error);
    return 0;
}

int Dump(int argc, char** argv) {
    CommandLine line;
    int usage = ReadCommandLine(argc, argv, {"texts dump", {}, 1, "expected FILE.tex", DumpHelp, 1}, &line);
    if (usage >= 0) return usage;
    const std::string& path = line.operands[0];
    const std::string name = InputName(path);
    std::string bytes, error;
    if (!ReadInput(path, CatalogueInputLimit, &bytes, &error)) return Fail("dump", error);
    TextFileContents contents;
    if (!ReadTextFile(bytes, &contents, &error)) return Fail("dump", name + ": " + error);

    // Texts that a build would refuse go in as comments, so that the source
    // builds and still shows them.
    std::vector<std::string> problems = contents.problems;
    std::vector<CatalogueText> kept;
    std::string source = "# Text catalogue " + EscapedText(name) + ", " +
                         (contents.shortForm ? "short form (build it with --short).\n" : "long form.\n");
    for (const CatalogueText& text : contents.texts) {
        std::string refusal = TextRefusal(text, kept.empty() ? nullptr : &kept.back(), contents.shortForm);
        if (refusal.empty()) {
            kept.push_back(text);
            source += FormatTextLine(text) + "\n";
            continue;
        }
        std::string why = "text " + std::to_string(text.number) + " " + refusal;
        problems.push_back(why + "; it is left in the source as a comment");
        source += "# left out: " + why + "\n#" + FormatTextLine(text) + "\n";
    }
    std::string built;
    if (!BuildTextFile(kept, contents.shortForm, name, &built, &error)) return Fail("dump", error);
    std::fwrite(source.data(), 1, source.size(), stdout);
    for (const std::string& problem : problems) Fail("dump", name + ": " + problem);
    if (!CloseStandardOutput()) return 1;
    return problems.empty() ? 0 : 1;
}

}  // namespace

int TextsCommand(int argc, char** argv) {
    if (argc < 1) {
        return BadUsage("texts", "expected 'build' or 'dump'");
    }
    if (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h")) {
        if (argc > 1) return BadUsage("texts", std::string(argv[0]) + " takes no other arguments");
        std::fputs(TextsHelp, stdout);
        return 0;
    }
    if (!std::strcmp(argv[0], "build")) return Build(argc - 1, argv + 1);
    if (!std::strcmp(argv[0], "dump")) return Dump(argc - 1, argv + 1);
    return BadUsage("texts", std::string("unknown command '") + argv[0] + "'");
}
