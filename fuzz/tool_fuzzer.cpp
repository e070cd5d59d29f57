// hkftool's text forms and their readers, with round trips. The first byte
// chooses what the rest is (bits 0-1) and, for catalogues, the short form
// (bit 2):
//   0 a catalogue source: built; the catalogue reads back as the texts
//     built, and its dump builds the same bytes;
//   1 a scheme's text form: built; its dump builds the same bytes and
//     dumps the same text;
//   2 a catalogue file: read; the texts a build takes are built, read back
//     and dumped as above;
//   3 a scheme file (cut or padded with zero bytes to 1326): its dump
//     builds the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scheme/colour_scheme.h"
#include "scheme_text.h"
#include "text_file.h"
#include "text_source.h"

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "tool fuzzer: %s\n", what);
    std::abort();
}

bool SameTexts(const std::vector<CatalogueText>& a, const std::vector<CatalogueText>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].number != b[i].number || a[i].onDemand != b[i].onDemand || a[i].bytes != b[i].bytes) return false;
    return true;
}

// The source that the dump writes for texts that all build.
std::string DumpSource(const std::vector<CatalogueText>& texts) {
    std::string source = "# dumped\n";
    for (const CatalogueText& text : texts) source += FormatTextLine(text) + "\n";
    return source;
}

// Built texts read back as they were and dump to a source that builds the
// same bytes.
void CheckBuiltCatalogue(const std::string& bytes, const std::vector<CatalogueText>& texts, bool shortForm) {
    TextFileContents contents;
    std::string error;
    Check(ReadTextFile(bytes, &contents, &error), "a built catalogue does not read back");
    Check(contents.problems.empty(), "a built catalogue has entries that point nowhere");
    Check(contents.shortForm == shortForm, "a built catalogue changed its form");
    Check(SameTexts(contents.texts, texts), "a built catalogue reads back other texts");
    std::vector<CatalogueText> again;
    Check(ParseTextSource(DumpSource(contents.texts), "dump", &again, &error), "a dump does not parse");
    std::string rebuilt;
    Check(BuildTextFile(again, shortForm, "dump", &rebuilt, &error), "a dump does not build");
    Check(rebuilt == bytes, "a dump builds other bytes");
}

// The texts in the order a build lays them out: by number, resident first
// on a tie, as the reader gives them.
std::vector<CatalogueText> InFileOrder(const std::string& bytes) {
    TextFileContents contents;
    std::string error;
    ReadTextFile(bytes, &contents, &error);
    return contents.texts;
}

void CatalogueSource(const std::string& source, bool shortForm) {
    std::vector<CatalogueText> texts;
    std::string error, bytes;
    if (!ParseTextSource(source, "in", &texts, &error)) {
        Check(!error.empty() && error.find('\n') == std::string::npos, "a refused source without a one-line error");
        return;
    }
    if (!BuildTextFile(texts, shortForm, "in", &bytes, &error)) return;
    std::vector<CatalogueText> sorted = InFileOrder(bytes);
    Check(sorted.size() == texts.size(), "a built catalogue lost texts");
    CheckBuiltCatalogue(bytes, sorted, shortForm);
}

void CatalogueFile(const std::string& file) {
    TextFileContents contents;
    std::string error, bytes;
    if (!ReadTextFile(file, &contents, &error)) return;
    std::vector<CatalogueText> kept;
    for (const CatalogueText& text : contents.texts)
        if (TextRefusal(text, kept.empty() ? nullptr : &kept.back(), contents.shortForm).empty()) kept.push_back(text);
    Check(BuildTextFile(kept, contents.shortForm, "in", &bytes, &error),
          "the texts kept from a catalogue do not build");
    CheckBuiltCatalogue(bytes, kept, contents.shortForm);
}

void SchemeRoundTrip(const uint8_t* bytes) {
    std::string text = DumpSchemeText(bytes);
    uint8_t rebuilt[SchemeFileSize];
    int line = 0;
    std::string error;
    Check(BuildSchemeText(text, rebuilt, &line, &error), "a scheme dump does not build");
    Check(std::equal(bytes, bytes + SchemeFileSize, rebuilt), "a scheme dump builds other bytes");
}

void SchemeText(const std::string& text) {
    uint8_t bytes[SchemeFileSize];
    int line = 0;
    std::string error;
    if (!BuildSchemeText(text, bytes, &line, &error)) {
        Check(line >= 0 && !error.empty() && error.find('\n') == std::string::npos,
              "a refused scheme text without a one-line error");
        return;
    }
    SchemeRoundTrip(bytes);
    uint8_t again[SchemeFileSize];
    Check(BuildSchemeText(DumpSchemeText(bytes), again, &line, &error), "a scheme dump does not build");
    Check(DumpSchemeText(again) == DumpSchemeText(bytes), "a scheme dump dumps other text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] & 3) {
    case 0: CatalogueSource(rest, data[0] & 4); break;
    case 1: SchemeText(rest); break;
    case 2: CatalogueFile(rest); break;
    default: {
        rest.resize(SchemeFileSize, '\0');
        SchemeRoundTrip(reinterpret_cast<const uint8_t*>(rest.data()));
        break;
    }
    }
    return 0;
}
