// hkftool texts: building catalogues from source, dumping them back, and the
// shipped catalogue.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "catalogue/text_catalogue.h"
#include "catalogue/text_lookup.h"
#include "catalogue/text_numbers.h"
#include "screen/writers.h"
#include "support/scripted_test.h"
#include "support/tex_builder.h"
#include "tool/tool_run.h"

namespace {

// Runs the texts commands as a user would and judges them by exit status, messages and the bytes
// of the files they write. Source text goes through build into a .tex file, and from there back
// through dump, into check, or into the program's own loader, so the tool and the reader of its
// files are held to the same format. The loader fills a catalogue that is global, which the
// fixture unloads after each test. File names such as src.txt and out.tex are reused within a
// test, so the order of writes and runs matters.
ToolRun Texts(const std::string& arguments) { return RunTool("texts " + arguments); }

class TextsToolTest : public ScriptedTest {
protected:
    // The catalogue is global and would outlive the test that loaded it. Unloading here also
    // covers a test that a failed ASSERT ended early, and it runs after tests that loaded nothing.
    ~TextsToolTest() override { UnloadTextCatalogue(); }

    // build SRC, dump it, build the dump: the same bytes.
    void ExpectRoundTrip(const std::string& source, const std::string& options = "") {
        // The options go to both builds, or a short catalogue would be rebuilt in the long form
        // and differ. A failed ASSERT leaves just this helper, so the calling test goes on with
        // its next source.
        WriteWholeFile("src.txt", source);
        ToolRun build = Texts("build src.txt first.tex " + options);
        ASSERT_EQ(build.status, 0) << build.err;
        ToolRun dump = Texts("dump first.tex");
        ASSERT_EQ(dump.status, 0) << dump.err;
        WriteWholeFile("dumped.txt", dump.out);
        ToolRun again = Texts("build dumped.txt second.tex " + options);
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(ReadWholeFile("second.tex"), ReadWholeFile("first.tex")) << dump.out;
    }

    void LoadCatalogue(const std::string& name) {
        CatalogueFileName = name;
        ASSERT_EQ(LoadTextCatalogue(), 1) << machine.printed;
    }
};

// Every text the program shows is in the bundled catalogue and fits each
// place it is shown in.
TEST_F(TextsToolTest, ShippedCatalogueHasEveryText) {
    ToolRun build = Texts("build '" + SourcePath("texts/palox.txt") + "' palox.tex");
    ASSERT_EQ(build.status, 0) << build.err;
    LoadCatalogue("palox.tex");
    int onDemand = 0;
    for (const TextUse& use : TextUses) {
        EXPECT_LE(use.first, use.last) << use.use;
        for (int number = use.first; number <= use.last; ++number) {
            const char* text = GetText(TextNumber(number));
            // A number without a text yields one that begins with '~', so the first character
            // tells; no text in these ranges may begin with it.
            EXPECT_NE(text[0], '~') << "text " << number << " is missing (" << use.use << ")";
            if (use.cells != NotShown) {
                EXPECT_LE(TextCells(text), int(use.cells))
                    << "text " << number << " \"" << text << "\" does not fit: " << use.use;
            }
            // What is not in the resident index is read on demand. The count shows afterwards that
            // the loop fetched texts of that kind too.
            if (SearchResidentIndex(TextNumber(number)) == NotFound) ++onDemand;
        }
    }
    EXPECT_GT(onDemand, 0);
    EXPECT_GT(TextCatalogue.residentCount, 100);
    EXPECT_STREQ(GetText(204), "N");
    EXPECT_NE(CharInText('N', GetText(205)), 0);  // the "off" character can be typed
}

// Comparing the two .tex files, not the sources, leaves the dump free in its order, spacing and
// escapes. The second source has both ends of the number range, 0 and 32767, a line ending in CR
// LF, and UTF-8 letters that become single bytes, such as \xC3\xA9 for 82 hexadecimal.
TEST_F(TextsToolTest, BuildAndDumpRoundTrip) {
    ExpectRoundTrip(ReadWholeFile(SourcePath("texts/palox.txt")));
    // Out of order, odd bytes, quotes and backslashes, code page 437 letters.
    ExpectRoundTrip(
        "# comment\n"
        "  20 demand \"on \\\"demand\\\" \\\\ \"  # trailing comment\n"
        "\n"
        "3 resident \"\\x1Bmark\\x1C caf\xC3\xA9 \xE2\x96\x91 \\x01\\x7F\\xFF\"\r\n"
        "0 resident \"\"\n"
        "32767 resident \"   spaces   \"\n");
    ExpectRoundTrip("5 resident \"short\"\n1 resident \"form\"\n", "--short");

    std::string everyByte = "7 resident \"";
    // Zero is left out because it would end the text. The quote (22 hexadecimal) and the backslash
    // (5C) are in the range, and the dump has to escape both for build to read them back.
    for (int byte = 1; byte < 256; ++byte) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", byte);
        everyByte += escape;
    }
    ExpectRoundTrip(everyByte + "\"\n");
}

TEST_F(TextsToolTest, BuildWritesTheFormat) {
    WriteWholeFile("src.txt", "9 demand \"disk\"\n2 resident \"\\x1B\xC3\xA9\"\n1 resident \"a\\\"\"\n");
    ASSERT_EQ(Texts("build src.txt out.tex").status, 0);
    // After the marker come four sizes in bytes: resident texts 6, on-demand texts 5, resident
    // index 12, on-demand index 6. This header takes 20 bytes, so text 1 starts at 20, text 2 at
    // 23 and text 9 at 26, sorted although the source gives 9, 2, 1. An index entry is a two-byte
    // number and a four-byte offset from the start of the file. The literals hold zero bytes, so
    // std::string needs their lengths.
    std::string expected = Le32(0xFFFFFFFF) + Le32(6) + Le32(5) + Le32(12) + Le32(6) +
                           std::string("a\"\0\x1B\x82\0disk\0", 11) + std::string("\x01\x00", 2) + Le32(20) +
                           std::string("\x02\x00", 2) + Le32(23) + std::string("\x09\x00", 2) + Le32(26);
    EXPECT_EQ(ReadWholeFile("out.tex"), expected);

    WriteWholeFile("src.txt", "1 resident \"a\"\n");
    ASSERT_EQ(Texts("build src.txt out.tex --short").status, 0);
    // The short form has no marker and two sizes, 2 bytes of text and 6 of index, so its first
    // text starts at 8.
    EXPECT_EQ(ReadWholeFile("out.tex"), Le32(2) + Le32(6) + std::string("a\0\x01\x00", 4) + Le32(8));

    ToolRun dump = Texts("dump out.tex");
    EXPECT_NE(dump.out.find("short form"), std::string::npos);
    EXPECT_NE(dump.out.find("    1 resident \"a\""), std::string::npos) << dump.out;
}

struct BadSource {
    std::string source;
    const char* options;
    const char* message;  // part of the one-line error
};

class TextsBuildErrorTest : public TextsToolTest, public ::testing::WithParamInterface<BadSource> {};

TEST_P(TextsBuildErrorTest, RefusesWithOneLine) {
    WriteWholeFile("bad.txt", GetParam().source);
    ToolRun run = Texts(std::string("build bad.txt out.tex ") + GetParam().options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("hkftool texts build: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    // The first newline must be the last character, which makes it exactly one line. Empty output
    // would give npos on both sides and pass, but the prefix check above rules it out.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_FALSE(FileExists("out.tex"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextsBuildErrorTest,
    ::testing::Values(
        BadSource{"1 resident \"a\"\n2 resident \"\xE2\x82\xAC\"\n", "",
                  "bad.txt:2: character U+20AC is not in code page 437"},
        BadSource{"1 resident \"a\"\n\n1 demand \"b\"\n", "", "bad.txt:3: text 1 is given twice (first on line 1)"},
        BadSource{"32768 resident \"a\"\n", "", "bad.txt:1: '32768' is not a text number"},
        BadSource{"-1 resident \"a\"\n", "", "bad.txt:1: '-1' is not a text number"},
        BadSource{"1 kept \"a\"\n", "", "bad.txt:1: expected 'resident' or 'demand'"},
        BadSource{"1 resident a\n", "", "bad.txt:1: expected the text in double quotes"},
        BadSource{"1 resident \"a\n", "", "bad.txt:1: the text has no closing quote"},
        BadSource{"1 resident \"a\" b\n", "", "bad.txt:1: unexpected characters"},
        BadSource{"1 resident \"\\q\"\n", "", "bad.txt:1: unknown escape"},
        BadSource{"1 resident \"a\\x00b\"\n", "", "bad.txt:1: \\x00 would end the text"},
        BadSource{"1 resident \"a\tb\"\n", "", "bad.txt:1: control character"},
        BadSource{"1 resident \"\xC3\"\n", "", "bad.txt:1: invalid UTF-8"},
        BadSource{"1 demand \"" + std::string(150, 'x') + "\"\n", "",
                  "bad.txt:1: text 1 is kept on demand and has 150 bytes"},
        BadSource{"1 resident \"a\"\n2 demand \"b\"\n", "--short",
                  "bad.txt:2: text 2 is kept on demand, which the short form cannot hold"},
        // The glyphs of the marker bytes would not show on the screen.
        BadSource{"1 resident \"a\xE2\x86\x90\"\n", "", "bad.txt:1: character U+2190 would be the marker byte 1B"},
        BadSource{"1 resident \"\xE2\x88\x9F\"\n", "", "bad.txt:1: character U+221F would be the marker byte 1C"}));

TEST_F(TextsToolTest, OnDemandTextOf149BytesFits) {
    WriteWholeFile("src.txt", "1 demand \"" + std::string(149, 'x') + "\"\n");
    ASSERT_EQ(Texts("build src.txt out.tex").status, 0);
    LoadCatalogue("out.tex");
    EXPECT_EQ(std::string(GetText(1)), std::string(149, 'x'));
}

TEST_F(TextsToolTest, DumpSurvivesHostileFiles) {
    std::string marker = Le32(0xFFFFFFFF);
    std::string entryOutside = std::string("\x05\x00", 2) + Le32(0x7FFFFFFF);
    // Offset 8 is the start of "abc" in the short file below. Those three bytes have no closing
    // zero, and the zero that follows them belongs to the index. In the last file the same offset
    // falls inside the 20-byte header.
    std::string entryNoEnd = std::string("\x06\x00", 2) + Le32(8);
    // Files too short for a header come first, then sizes whose sum overflows 32 bits, a text size
    // of 100 with five bytes present, and last, files with fitting sizes whose index entries lead
    // to no proper text.
    const std::string files[] = {
        "",
        "ab",
        marker + Le32(1),
        marker + Le32(0xFFFFFFFF) + Le32(0xFFFFFFFF) + Le32(0xFFFFFFFF) + Le32(0xFFFFFFFF),
        Le32(100) + Le32(6) + "short",
        Le32(0) + Le32(6) + entryOutside,
        Le32(3) + Le32(6) + "abc" + entryNoEnd,
        marker + Le32(0) + Le32(0) + Le32(0) + Le32(12) + entryOutside + entryNoEnd,
    };
    for (const std::string& bytes : files) {
        WriteWholeFile("hostile.tex", bytes);
        ToolRun run = Texts("dump hostile.tex");
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        EXPECT_EQ(run.err.rfind("hkftool texts dump: hostile.tex: ", 0), 0u) << run.err;
    }
}

TEST_F(TextsToolTest, UsageAndHelp) {
    for (const char* arguments : {"build --help", "dump --help", "--help"}) {
        ToolRun run = Texts(arguments);
        EXPECT_EQ(run.status, 0) << arguments;
        EXPECT_NE(run.out.find("usage: hkftool texts"), std::string::npos) << arguments;
    }
    struct Case {
        const char* arguments;
        int status;
        const char* error;
    };
    // Status 2 is for a command line that is not understood, 1 for a command that failed on a
    // file. Messages are compared as prefixes, so a hint or the system's reason may follow.
    for (Case c : {Case{"", 2, "hkftool texts: expected 'build', 'dump' or 'check'"},
                   Case{"build only-one.txt", 2, "hkftool texts build: expected SRC OUT.tex"},
                   Case{"build a b c", 2, "hkftool texts build: expected SRC OUT.tex"},
                   Case{"build src.txt out.tex --long", 2, "hkftool texts build: unknown option '--long'"},
                   Case{"dump", 2, "hkftool texts dump: expected FILE.tex"},
                   Case{"frobnicate", 2, "hkftool texts: unknown subcommand 'frobnicate'"},
                   Case{"dump absent.tex", 1, "hkftool texts dump: cannot read absent.tex: "},
                   Case{"dump .", 1, "hkftool texts dump: cannot read .: Is a directory"},
                   Case{"build . out.tex", 1, "hkftool texts build: cannot read .: Is a directory"}}) {
        ToolRun run = Texts(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << c.arguments << " gave: " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

TEST_F(TextsToolTest, BuildReplacesTheCatalogueOnly) {
    // A file that happens to sit beside the catalogue is not touched, the
    // catalogue keeps its permission bits, and a failed build keeps it.
    WriteWholeFile("out.tex.new", "someone else's");
    WriteWholeFile("out.tex", "old");
    // 0640 differs from the 0644 that a new file commonly gets, so a replacement that lost the old
    // bits would show.
    ASSERT_EQ(::chmod("out.tex", 0640), 0);
    WriteWholeFile("src.txt", "1 resident \"a\"\n");
    ASSERT_EQ(Texts("build src.txt out.tex").status, 0);
    EXPECT_EQ(ReadWholeFile("out.tex"),
              Le32(0xFFFFFFFF) + Le32(2) + Le32(0) + Le32(6) + Le32(0) + std::string("a\0\x01\x00", 4) + Le32(20));
    struct stat after {};
    ASSERT_EQ(::stat("out.tex", &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadWholeFile("out.tex.new"), "someone else's");

    std::string built = ReadWholeFile("out.tex");
    WriteWholeFile("src.txt", "1 resident \"b\"\n1 demand \"c\"\n");
    EXPECT_EQ(Texts("build src.txt out.tex").status, 1);
    EXPECT_EQ(ReadWholeFile("out.tex"), built);
    // The test itself wrote three files: out.tex.new, out.tex and src.txt. The count also takes in
    // what the support code keeps in this directory, so a change there changes the number.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 4)
        << "no temporary file is left";
}

}  // namespace

// texts check measures every text against the rooms of text_numbers.h; a
// text that is too long fails the check and is only a warning for build.
TEST_F(TextsToolTest, CheckNamesEveryTextThatDoesNotFit) {
    ToolRun shipped = Texts("check '" + BuildPath("palox.tex") + "'");
    EXPECT_EQ(shipped.status, 0) << shipped.out << shipped.err;
    EXPECT_EQ(shipped.out, "");

    std::string source = ReadWholeFile(SourcePath("texts/palox.txt"));
    // Swaps the first match within its line, so the line numbers of the source stay as they are.
    // The leading spaces in the pattern keep 7 from matching inside 17. If the line is gone the
    // ASSERT fails the test but leaves just the lambda.
    auto replace = [&](const std::string& line, const std::string& with) {
        size_t at = source.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        source.replace(at, line.size(), with);
    };
    replace("    7 resident \"Back\"", "    7 resident \"" + std::string(33, 'b') + "\"");
    replace("    1 resident \"Colour Scheme Editor for PLC Programming\"",
            "    1 resident \"" + std::string(84, 't') + "\"");
    WriteWholeFile("long.txt", source);
    ToolRun build = Texts("build long.txt long.tex");
    ASSERT_EQ(build.status, 0) << build.err;
    // 15 is a line of palox.txt, as 22 is below, so lines added or removed above these texts there
    // change both messages. The room follows from the place: columns 22 to 80 are 59 cells.
    EXPECT_NE(build.err.find("warning: long.txt:15: text 1 (title line, row 1 from column 22) is 84 characters "
                             "long; its place holds 59"),
              std::string::npos)
        << build.err;
    EXPECT_NE(build.err.find("long.txt:22: text 7 (back lines of the element menus) is 33"), std::string::npos)
        << build.err;

    ToolRun check = Texts("check long.tex");
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out,
              "long.tex: text 1 (title line, row 1 from column 22) is 84 characters long; its place holds 59\n"
              "long.tex: text 7 (back lines of the element menus) is 33 characters long; its place holds 23\n");
    // Status 2 keeps a file that cannot be read apart from a text that does not fit, which gives
    // 1.
    EXPECT_EQ(Texts("check missing.tex").status, 2);
}
