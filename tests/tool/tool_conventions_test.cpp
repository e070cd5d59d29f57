// hkftool's command-line conventions, one table of invocations: '-' for
// standard input and output, -o, --option=value and -oFILE, help COMMAND,
// unknown options, and sources with several errors.
#include <gtest/gtest.h>

#include <string>

#include "support/scripted_test.h"
#include "tool/tool_run.h"

namespace {

// Runs a table of command lines against a few prepared files and compares exit status, both output
// streams and, where a row names one, the written file. Setup first makes the reference files with
// the plainest form of each command; the rows then have to reach the same bytes by other
// spellings. Rows run in order in one directory, so each successful write has an output name of
// its own, and the failing builds share names that are checked for absence at the end.
class ToolConventionsTest : public ScriptedTest {};

// The two file pointers go together: a null file skips the comparison, and when file is set, same
// is read as well. The other strings may be empty but not null.
struct Invocation {
    const char* arguments;  // shell words
    int status;
    const char* out;             // standard output starts so ("" for none)
    const char* err;             // standard error is exactly this
    const char* file = nullptr;  // a file that it writes ...
    const char* same = nullptr;  // ... with the bytes of this one
};

TEST_F(ToolConventionsTest, EveryCommandFollowsTheSameConventions) {
    WriteWholeFile("demo.hkf", ReadWholeFile(BuildPath("demo.hkf")));
    // This dump is both the source for the build rows and the expected result of the dump rows, so
    // it has to exist before the table runs.
    ASSERT_EQ(RunTool("scheme dump demo.hkf -o demo.txt").status, 0);
    WriteWholeFile("src.txt", "1 resident \"a\"\n");
    ASSERT_EQ(RunTool("texts build src.txt src.tex").status, 0);
    WriteWholeFile("bad.txt", "1 resident \"a\"\nx resident \"b\"\n3 resident c\n4 resident \"d\"\n5 often \"e\"\n");
    WriteWholeFile("bad-scheme.txt",
                   "[settings]\nfirstNumber = 1000\nfirstSwitch = 5\n[attributes]\n1.0 = white on yellow\n"
                   "2.0 = blue on blue\n2.1 = blue on blue\n");
    std::string many;
    for (int i = 0; i < 25; ++i) many += "x resident \"a\"\n";
    WriteWholeFile("many.txt", many);
    const std::string helpDump = RunTool("scheme dump --help").out;
    ASSERT_NE(helpDump, "");

    const Invocation table[] = {
        // '-' as input and as output.
        {"scheme dump - < demo.hkf", 0, "# Scheme file", ""},
        {"scheme dump demo.hkf -o -", 0, "# Scheme file", ""},
        {"scheme build - - < demo.txt > piped.hkf", 0, "", "", "piped.hkf", "demo.hkf"},
        {"texts build - - < src.txt > piped.tex", 0, "", "", "piped.tex", "src.tex"},
        {"texts dump - < src.tex", 0, "# Text catalogue standard input", ""},
        // -o on every command that writes, in every form.
        {"scheme build demo.txt -o o1.hkf", 0, "", "", "o1.hkf", "demo.hkf"},
        {"scheme build -oo2.hkf demo.txt", 0, "", "", "o2.hkf", "demo.hkf"},
        {"scheme dump demo.hkf -o o3.txt", 0, "", "", "o3.txt", "demo.txt"},
        {"scheme dump -oo4.txt demo.hkf", 0, "", "", "o4.txt", "demo.txt"},
        {"texts build src.txt -o o5.tex", 0, "", "", "o5.tex", "src.tex"},
        {"texts dump src.tex -o o6.txt", 0, "", ""},
        {"show demo.hkf --format=text -oo7.txt", 0, "", ""},
        {"scheme build demo.txt o8.hkf -o o9.hkf", 2, "",
         "hkftool scheme build: -o and the last operand both name the output (try 'hkftool scheme build --help')\n"},
        {"scheme dump demo.hkf -o", 2, "", "hkftool scheme dump: -o needs a file (try 'hkftool scheme dump --help')\n"},
        // --option=value.
        {"scheme check demo.hkf --texts=src.tex", 0, "", ""},
        {"scheme dump --texts=src.tex demo.hkf -o o10.txt", 0, "", ""},
        {"texts build --short=yes src.txt x.tex", 2, "",
         "hkftool texts build: --short takes no value (try 'hkftool texts build --help')\n"},
        {"scheme diff demo.hkf demo.hkf --frob=1", 2, "",
         "hkftool scheme diff: unknown option '--frob' (try 'hkftool scheme diff --help')\n"},
        // help COMMAND.
        {"help", 0, "usage: hkftool texts build", ""},
        {"help scheme", 0, "usage: hkftool scheme dump", ""},
        {"help scheme dump", 0, "usage: hkftool scheme dump FILE.hkf", ""},
        {"help show", 0, "usage: hkftool show SCHEME.hkf", ""},
        {"help frob", 2, "", "hkftool: unknown command 'frob' (try 'hkftool --help')\n"},
        // An unknown option is bad usage everywhere.
        {"texts dump -q src.tex", 2, "", "hkftool texts dump: unknown option '-q' (try 'hkftool texts dump --help')\n"},
        {"scheme check -odd.hkf", 2, "",
         "hkftool scheme check: unknown option '-odd.hkf' (try 'hkftool scheme check --help')\n"},
        // Every error of a source, up to 20 and a count of the rest.
        {"texts build bad.txt x.tex", 1, "",
         "hkftool texts build: bad.txt:2: 'x' is not a text number (0 to 32767)\n"
         "hkftool texts build: bad.txt:3: expected the text in double quotes\n"
         "hkftool texts build: bad.txt:5: expected 'resident' or 'demand' after the number, found 'often'\n"},
        {"scheme build bad-scheme.txt x.hkf", 1, "",
         "hkftool scheme build: bad-scheme.txt:2: firstNumber = 1000 is out of its range (0 to 999; a value "
         "written in hexadecimal is kept as it is)\n"
         "hkftool scheme build: bad-scheme.txt:3: firstSwitch = 5 is out of its range (0 off, 2 on; a value "
         "written in hexadecimal is kept as it is)\n"
         "hkftool scheme build: bad-scheme.txt:5: bad colour 'white on yellow': 'yellow' cannot be a background: a "
         "background is one of the first eight colours, black, blue, green, cyan, red, magenta, brown or light "
         "grey\n"
         "hkftool scheme build: bad-scheme.txt:7: element 2 has 1 colours (0 to 0)\n"},
    };
    for (const Invocation& c : table) {
        ToolRun run = RunToolWithin(10, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.err;
        // Every string starts with an empty one, so a prefix test would prove nothing for a row
        // that expects no output; it gets an exact comparison.
        if (*c.out) {
            EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << c.arguments << ": " << run.out.substr(0, 200);
        } else {
            EXPECT_EQ(run.out, "") << c.arguments;
        }
        EXPECT_EQ(run.err, c.err) << c.arguments;
        if (c.file) {
            EXPECT_EQ(ReadWholeFile(c.file), ReadWholeFile(c.same)) << c.arguments;
        }
    }
    // These two names occur as outputs only in rows that must fail, so a file here would mean that
    // a refused command still wrote.
    EXPECT_FALSE(FileExists("x.tex"));
    EXPECT_FALSE(FileExists("x.hkf"));
    EXPECT_EQ(RunTool("help scheme dump").out, helpDump);

    ToolRun lots = RunTool("texts build many.txt x.tex");
    EXPECT_EQ(lots.status, 1);
    size_t lines = 0;
    for (char c : lots.err) lines += c == '\n';
    EXPECT_EQ(lines, 21u) << lots.err;
    EXPECT_NE(lots.err.find("hkftool texts build: many.txt:20: "), std::string::npos) << lots.err;
    EXPECT_EQ(lots.err.find("many.txt:21: "), std::string::npos) << lots.err;
    EXPECT_NE(lots.err.find("hkftool texts build: many.txt: and 5 more errors\n"), std::string::npos) << lots.err;
}

}  // namespace
