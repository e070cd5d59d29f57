// hkftool texts: build a catalogue from its source, dump one as source.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "commands.h"
#include "text_file.h"
#include "text_source.h"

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
    "that 'hkftool texts build' reads.\n";

const char TextsHelp[] =
    "usage: hkftool texts build SRC OUT.tex [--short]\n"
    "       hkftool texts dump FILE.tex\n";

bool IsHelp(const char* argument) { return !std::strcmp(argument, "--help") || !std::strcmp(argument, "-h"); }

bool ReadFile(const std::string& path, std::string* bytes) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        errno = EISDIR;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return false;
    *bytes = out.str();
    return true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "hkftool: %s\n", message.c_str());
    return 1;
}

int Usage(const char* help) {
    std::fputs(help, stderr);
    return 2;
}

// Writes beside the target first and renames, so that a failed build
// leaves no half-written catalogue.
bool WriteFile(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".new";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    written = std::fclose(out) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

int Build(int argc, char** argv) {
    std::string paths[2];
    int count = 0;
    bool shortForm = false;
    for (int i = 0; i < argc; ++i) {
        if (IsHelp(argv[i])) {
            std::fputs(BuildHelp, stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--short"))
            shortForm = true;
        else if (argv[i][0] == '-' && argv[i][1]) {
            std::fprintf(stderr, "hkftool: texts build: unknown option '%s' (try --help)\n", argv[i]);
            return 2;
        }
        else if (count < 2)
            paths[count++] = argv[i];
        else
            return Usage(BuildHelp);
    }
    if (count != 2) return Usage(BuildHelp);

    std::string source;
    if (!ReadFile(paths[0], &source)) return Fail("cannot read " + paths[0] + ": " + std::strerror(errno));
    std::vector<CatalogueText> texts;
    std::string error;
    if (!ParseTextSource(source, paths[0], &texts, &error)) return Fail(error);
    std::string bytes;
    if (!BuildTextFile(texts, shortForm, &bytes, &error)) return Fail(paths[0] + ": " + error);
    if (!WriteFile(paths[1], bytes)) return Fail("cannot write " + paths[1] + ": " + std::strerror(errno));
    return 0;
}

int Dump(int argc, char** argv) {
    for (int i = 0; i < argc; ++i)
        if (IsHelp(argv[i])) {
            std::fputs(DumpHelp, stdout);
            return 0;
        }
    if (argc != 1) return Usage(DumpHelp);
    std::string path = argv[0];
    std::string bytes;
    if (!ReadFile(path, &bytes)) return Fail("cannot read " + path + ": " + std::strerror(errno));
    TextFileContents contents;
    std::string error;
    if (!ReadTextFile(bytes, &contents, &error)) return Fail(path + ": " + error);

    std::printf("# Text catalogue %s, %s form%s.\n", path.c_str(), contents.shortForm ? "short" : "long",
                contents.shortForm ? " (build it with --short)" : "");
    for (const CatalogueText& text : contents.texts) std::printf("%s\n", FormatTextLine(text).c_str());
    for (const std::string& problem : contents.problems)
        std::fprintf(stderr, "hkftool: %s: %s\n", path.c_str(), problem.c_str());
    return contents.problems.empty() ? 0 : 1;
}

}  // namespace

int TextsCommand(int argc, char** argv) {
    if (argc < 1) return Usage(TextsHelp);
    if (IsHelp(argv[0])) {
        std::fputs(TextsHelp, stdout);
        return 0;
    }
    if (!std::strcmp(argv[0], "build")) return Build(argc - 1, argv + 1);
    if (!std::strcmp(argv[0], "dump")) return Dump(argc - 1, argv + 1);
    std::fprintf(stderr, "hkftool: unknown texts command '%s' (try hkftool texts --help)\n", argv[0]);
    return 2;
}
