// hkftool against outside trouble: a standard output that cannot be
// written, sources with a byte order mark, invalid UTF-8 or control bytes,
// keys given twice, and catalogues that a build would refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/scripted_test.h"
#include "support/tex_builder.h"
#include "tool/tool_run.h"

namespace {

class ToolInputTest : public ScriptedTest {};

TEST_F(ToolInputTest, FailedWritesToStandardOutputFail) {
    WriteWholeFile("src.txt", "1 resident \"a\"\n");
    ASSERT_EQ(RunTool("texts build src.txt a.tex").status, 0);
    WriteWholeFile("src.txt", "[settings]\nfirstNumber = 5\n");
    ASSERT_EQ(RunTool("scheme build src.txt a.hkf").status, 0);
    struct Case {
        const char* arguments;
        int status;
    };
    for (Case c : {Case{"texts dump a.tex", 1}, Case{"scheme dump a.hkf", 1}, Case{"--help", 1},
                   Case{"scheme build --help", 1}}) {
        ToolRun run = RunTool(std::string(c.arguments) + " >/dev/full");
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.err.rfind("hkftool: cannot write standard output", 0), 0u) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

struct BadInput {
    const char* command;  // "texts" or "scheme"
    std::string source;
    int status;
    const char* message;  // part of the one-line error, or "" when the build succeeds
};

class ToolSourceTest : public ToolInputTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(ToolSourceTest, OneLineWithoutRawControlBytes) {
    const BadInput& c = GetParam();
    WriteWholeFile("src.txt", c.source);
    ToolRun run = RunTool(std::string(c.command) + " build src.txt out");
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status == 0) {
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(FileExists("out"));
        return;
    }
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    for (unsigned char byte : run.err.substr(0, run.err.size() - 1))
        EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "raw byte " << int(byte) << " in " << run.err;
    EXPECT_EQ(run.err.find("\xC2\x9B"), std::string::npos) << run.err;
    EXPECT_FALSE(FileExists("out"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToolSourceTest,
    ::testing::Values(
        // A byte order mark at the start is no part of the first line.
        BadInput{"texts",
                 "\xEF\xBB\xBF"
                 "1 resident \"a\"\n",
                 0, ""},
        BadInput{"scheme", "\xEF\xBB\xBF[settings]\nfirstNumber = 5\n", 0, ""},
        BadInput{"texts",
                 "1 resident \"a\"\n\xEF\xBB\xBF"
                 "2 resident \"b\"\n",
                 1, "src.txt:2: "},
        // Invalid UTF-8 is named as such, wherever it is on the line.
        BadInput{"texts", "1 resident \"a\"\n# caf\xE9\n", 1, "src.txt:2: invalid UTF-8 at byte 6 of the line"},
        BadInput{"texts", "1 resident \"\xC3\"\n", 1, "src.txt:1: invalid UTF-8 at byte 13 of the line"},
        BadInput{"scheme", "[key line]\ncharacters = \"\xE9\"\n", 1, "src.txt:2: invalid UTF-8 at byte 15 of the line"},
        BadInput{"scheme", "[key line]\n# \xED\xA0\x80 is a lone surrogate\n", 1, "src.txt:2: invalid UTF-8 at byte 3"},
        BadInput{"scheme", "[key line]\ncharacters = \"\xE2\x82\xAC\"\n", 1,
                 "src.txt:2: character U+20AC is not in code page 437"},
        // Keys given twice, whatever the spelling of their numbers.
        BadInput{"scheme", "[settings]\nfirstNumber = 5\n\nfirstNumber = 6\n", 1,
                 "src.txt:4: 'firstNumber' is given twice (first on line 2)"},
        BadInput{"scheme", "[attributes]\n9.0 = 1e\n9.1 = 1e\n09.0x0 = 1f\n", 1,
                 "src.txt:4: '09.0x0' is given twice (first on line 2)"},
        BadInput{"scheme", "[group bases]\n16 = 1\n0x10 = 2\n", 1, "src.txt:3: '0x10' is given twice"},
        BadInput{"scheme", "[layout]\nbuilt-in\ntable 1 slot 2 = 1 2 3 4 5 6\nbuilt-in\n", 1,
                 "src.txt:4: 'built-in' is given twice (first on line 2)"},
        BadInput{"scheme", "[header]\nreserved = 01\n[settings]\nreserved = 01\n[key line]\nreserved = 01\n", 0, ""},
        // Control bytes of the source are shown escaped.
        BadInput{"texts", "1\x07 resident \"a\"\n", 1, "src.txt:1: '1\\x07' is not a text number"},
        BadInput{"texts", "1 resident\x1B[2J \"a\"\n", 1, "found 'resident\\x1B[2J'"},
        BadInput{"texts",
                 "1 \xC2\x9B"
                 "2J \"a\"\n",
                 1, "found '\\xC2\\x9B2J'"},
        BadInput{"scheme", "[head\x1B]0;x\x07]\n", 1, "src.txt:1: unknown section [head\\x1B]0;x\\x07]"},
        BadInput{"scheme", "[attributes]\n9.0 = yellow\x7F on blue\n", 1, "unknown colour 'yellow\\x7F on blue'"},
        BadInput{"scheme", "[settings]\nfirst\rNumber = 5\n", 1, "unknown name 'first\\x0DNumber'"}));

TEST_F(ToolInputTest, DumpOfAnUnbuildableCatalogueReportsItAndStillBuilds) {
    // Text 5 in both indexes, text 40000, an on-demand text longer than a
    // build allows; and in the short form a text given twice.
    std::string tooLong(160, 'x');
    struct Case {
        std::string file;
        const char* options;
        std::vector<std::string> messages;
        const char* comment;  // one of the refused texts in the dump
    };
    const Case cases[] = {
        {LongTex({{5, "five"}, {40000, "far"}, {7, "seven"}}, {{5, "again"}, {9, tooLong}}),
         "",
         {"text 5 is given twice", "text 40000 has a number above 32767", "text 9 is kept on demand and has 160 bytes"},
         "\n#    5 demand   \"again\"\n"},
        {ShortTex({{3, "c"}, {3, "d"}}), "--short", {"text 3 is given twice"}, "\n#    3 resident \"d\"\n"},
    };
    for (const Case& c : cases) {
        WriteWholeFile("odd.tex", c.file);
        ToolRun dump = RunTool("texts dump odd.tex");
        EXPECT_EQ(dump.status, 1) << dump.err;
        for (const std::string& message : c.messages) {
            EXPECT_NE(dump.err.find("hkftool texts dump: odd.tex: " + message), std::string::npos)
                << message << " in " << dump.err;
        }
        EXPECT_EQ(std::count(dump.err.begin(), dump.err.end(), '\n'), long(c.messages.size())) << dump.err;
        // What was refused stays visible as a comment; the rest builds.
        WriteWholeFile("dumped.txt", dump.out);
        ToolRun build = RunTool(std::string("texts build dumped.txt rebuilt.tex ") + c.options);
        EXPECT_EQ(build.status, 0) << build.err << dump.out;
        ToolRun again = RunTool("texts dump rebuilt.tex");
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_NE(dump.out.find(c.comment), std::string::npos) << dump.out;
    }
}

}  // namespace
