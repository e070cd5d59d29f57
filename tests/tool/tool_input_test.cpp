// hkftool against outside trouble: inputs that are no regular files, a
// standard output that cannot be written, sources with a byte order mark,
// invalid UTF-8 or control bytes, keys given twice, catalogues that a
// build would refuse, and command lines it does not take.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "support/scripted_test.h"
#include "support/tex_builder.h"
#include "tool/tool_run.h"

namespace {

// Adds nothing to ScriptedTest but a suite name of its own, and serves as the base of the
// table-driven tests further down.
class ToolInputTest : public ScriptedTest {};

TEST_F(ToolInputTest, EveryInputMustBeARegularFile) {
    WriteWholeFile("good.hkf", ReadWholeFile(BuildPath("demo.hkf")));
    WriteWholeFile("good.tex", ReadWholeFile(BuildPath("palox.tex")));
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    ASSERT_EQ(::mkdir("directory", 0700), 0);
    // Making a character device needs privilege on Linux; without it the test ends here.
    ASSERT_EQ(::mknod("device", S_IFCHR | 0600, ::makedev(1, 3)), 0);  // as /dev/null
    // The link is followed to judge the kind of file, but the message is expected to name the path
    // as it was given, which is the link.
    ASSERT_EQ(::symlink("fifo", "link-to-fifo"), 0);
    struct Input {
        const char* path;
        const char* reason;
    };
    // A FIFO that nothing writes to is not waited on.
    const Input inputs[] = {{"fifo", "a FIFO with no writer and nothing in it"},
                            {"link-to-fifo", "a FIFO with no writer and nothing in it"},
                            {"directory", "Is a directory"},
                            {"/dev/zero", "not a regular file (a character device)"},
                            {"device", "not a regular file (a character device)"}};
    struct Command {
        const char* arguments;  // X stands for the input
        int status;             // diff and check: 2 for an error
        const char* output;     // what must not be made, or null
    };
    // The commands name an input in every position they have, also as the second scheme or the
    // catalogue. The X must be the first capital X of the line, because only the first is
    // replaced. With five inputs each, the 11 commands make 55 runs.
    const Command commands[] = {
        {"texts dump X", 1, nullptr},
        {"texts build X out.tex", 1, "out.tex"},
        {"scheme dump X", 1, nullptr},
        {"scheme build X out.hkf", 1, "out.hkf"},
        {"scheme diff X good.hkf", 2, nullptr},
        {"scheme diff good.hkf X", 2, nullptr},
        {"scheme diff good.hkf good.hkf --texts X", 2, nullptr},
        {"scheme check X", 2, nullptr},
        {"scheme check good.hkf --texts X", 2, nullptr},
        {"show X --texts good.tex -o out.svg", 1, "out.svg"},
        {"show good.hkf --texts X -o out.svg", 1, "out.svg"},
    };
    for (const Command& command : commands) {
        for (const Input& input : inputs) {
            std::string arguments = command.arguments;
            arguments.replace(arguments.find('X'), 1, input.path);
            // The time limit turns a tool that waits for a writer into a failed check instead of a
            // test that never ends.
            ToolRun run = RunToolWithin(5, arguments);
            EXPECT_EQ(run.status, command.status) << arguments << ": " << run.err;
            EXPECT_EQ(run.out, "") << arguments;
            // The colon after the path ties the message to the faulty input, and not to good.hkf
            // or good.tex on the same line.
            EXPECT_NE(run.err.find(std::string(input.path) + ": "), std::string::npos) << arguments << ": " << run.err;
            EXPECT_NE(run.err.find(input.reason), std::string::npos) << arguments << ": " << run.err;
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
            // The input is refused before any output is made, so not even an empty file may be
            // left. The output name is shared by all five inputs, so a file left by one would fail
            // the later ones too.
            if (command.output) {
                EXPECT_FALSE(FileExists(command.output)) << arguments;
            }
        }
    }
}

// A bash command line, with $HKFTOOL naming the tool, within 10 seconds;
// standard error goes to out too.
ToolRun RunBash(const std::string& line) {
    ::setenv("HKFTOOL", BuildPath("hkftool").c_str(), 1);
    // It has to be bash, because plain sh need not know the <(...) of the cases below. The line
    // stands in single quotes, so it must contain none itself, and $HKFTOOL is expanded only by
    // the inner bash, from the environment. If the line outlives its 10 seconds it is told to end,
    // and killed one second later.
    return RunShell("timeout -k 1 10 bash -c '" + line + "' 2>&1");
}

// A pipe with a writer is read to its end, also when the writer is slow to
// write; one with neither a writer nor bytes in it is refused at once.
TEST_F(ToolInputTest, APipeIsReadWhileItHasAWriter) {
    WriteWholeFile("good.hkf", ReadWholeFile(BuildPath("demo.hkf")));
    WriteWholeFile("good.tex", ReadWholeFile(BuildPath("palox.tex")));
    // A second scheme that differs from the demo, so that a comparison through a slow pipe has
    // something to report.
    ASSERT_EQ(RunTool("scheme new changed.hkf").status, 0);
    ASSERT_EQ(RunTool("scheme set changed.hkf firstNumber=77").status, 0);
    const std::string dump = RunTool("scheme dump good.hkf").out;
    std::string texts = RunTool("texts dump good.tex").out;
    // Inside bash the tool sees the name /dev/fd/63, the first that <(...) hands out, and the dump
    // repeats the name it was given. The 8 is the length of "good.tex"; if the dump did not
    // contain that name, replace would throw and the test would fail.
    texts.replace(texts.find("good.tex"), 8, "/dev/fd/63");  // the name in its first line
    const std::string changes = RunTool("scheme diff changed.hkf good.hkf").out;
    // With an empty difference, the case that expects status 1 and this text would prove nothing.
    ASSERT_NE(changes, "");
    // For diff, 0 means equal and 1 different. The expected text may be an error message, as in
    // the last case, since RunBash joins standard error to the output.
    const struct {
        const char* line;
        int status;
        std::string out;
    } cases[] = {
        {"\"$HKFTOOL\" scheme diff <(cat good.hkf) good.hkf", 0, ""},
        {"\"$HKFTOOL\" scheme diff <(sleep 1; cat changed.hkf) good.hkf", 1, changes},
        {"\"$HKFTOOL\" scheme dump <(sleep 1; cat good.hkf)", 0, dump},
        {"\"$HKFTOOL\" texts dump <(cat good.tex)", 0, texts},
        {"\"$HKFTOOL\" scheme check <(cat good.hkf) --texts <(sleep 1; cat good.tex)", 0, ""},
        {"cat good.hkf | \"$HKFTOOL\" scheme dump /dev/stdin", 0, dump},
        {"\"$HKFTOOL\" scheme dump <(true)", 1,
         "hkftool scheme dump: cannot read /dev/fd/63: a FIFO with no writer and nothing in it\n"},
    };
    for (const auto& c : cases) {
        ToolRun run = RunBash(c.line);
        EXPECT_EQ(run.status, c.status) << c.line << ": " << run.out;
        EXPECT_EQ(run.out, c.out) << c.line;
    }

    // A named FIFO whose writer (this test) writes before the tool opens it
    // and goes once the tool has read the bytes.
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    // Opened for reading and writing, because opening a FIFO without blocking for writing alone
    // fails while it has no reader. O_CLOEXEC keeps the descriptor out of the tool started below;
    // if it inherited the write end, it would never see the end of the file.
    int writer = ::open("fifo", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const std::string scheme = ReadWholeFile("good.hkf");
    // Nobody reads yet, so the bytes must fit the pipe's buffer. A scheme of 1326 bytes does so
    // easily and goes in with one write.
    ASSERT_EQ(::write(writer, scheme.data(), scheme.size()), ssize_t(scheme.size()));
    // The writer may not close before the tool has opened the FIFO, or the bytes would be lost. So
    // this thread watches the number of unread bytes and closes once it is 0, which gives the tool
    // its end of file.
    std::thread closer([writer] {
        int left = 1;
        // At most 1000 waits of 10 ms, about 10 seconds, and so less than the 15 that the tool
        // gets below: if the tool never reads, the thread still ends. A failing ioctl ends the
        // wait as well.
        for (int wait = 0; wait < 1000 && ::ioctl(writer, FIONREAD, &left) == 0 && left > 0; ++wait) ::usleep(10000);
        ::close(writer);
    });
    ToolRun named = RunToolWithin(15, "scheme dump fifo");
    // Nothing between the start of the thread and this line may leave the test early, as an ASSERT
    // would, because destroying a thread that was not joined ends the whole process.
    closer.join();
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, dump);
}

TEST_F(ToolInputTest, DashIsStandardInput) {
    WriteWholeFile("good.hkf", ReadWholeFile(BuildPath("demo.hkf")));
    WriteWholeFile("src.txt", "1 resident \"a\"\n");
    ToolRun named = RunTool("scheme dump good.hkf");
    ASSERT_EQ(named.status, 0);
    EXPECT_EQ(RunToolWithin(5, "scheme dump - < good.hkf").out, named.out);
    EXPECT_EQ(RunToolWithin(5, "scheme check - < good.hkf").status, 0);
    ASSERT_EQ(RunToolWithin(5, "texts build - piped.tex < src.txt").status, 0);
    ASSERT_EQ(RunTool("texts build src.txt named.tex").status, 0);
    // The same source must give the same bytes, whether it came through standard input or by name.
    EXPECT_EQ(ReadWholeFile("piped.tex"), ReadWholeFile("named.tex"));
    // Standard input as a pipe, and the messages that name it.
    EXPECT_EQ(RunToolWithin(5, "texts dump - < piped.tex").status, 0);
    // Longer than the 1326 bytes of a scheme. The message must give the true length, 1400, and say
    // "standard input" where a file name would stand.
    WriteWholeFile("long.hkf", std::string(1400, 'x'));
    ToolRun longScheme = RunToolWithin(5, "scheme dump - < long.hkf");
    EXPECT_EQ(longScheme.status, 1);
    EXPECT_EQ(longScheme.err, "hkftool scheme dump: standard input is 1400 bytes long; a scheme file has 1326\n");
    // Standard input can be read only once, so the second dash is an error of its own and not an
    // empty scheme. The status is 2 because for diff 1 means a difference.
    ToolRun twice = RunToolWithin(5, "scheme diff - - < good.hkf");
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.err, "hkftool scheme diff: cannot read standard input: it was read for an earlier input\n");
    // A text source given to the scheme build, so its first line is already wrong. This shows how
    // an error names a line of standard input.
    ToolRun source = RunToolWithin(5, "scheme build - out.hkf < src.txt");
    EXPECT_EQ(source.status, 1);
    EXPECT_EQ(source.err.rfind("hkftool scheme build: standard input:1: ", 0), 0u) << source.err;
}

TEST_F(ToolInputTest, UnknownOptionsAndExtraArgumentsAreBadUsage) {
    WriteWholeFile("good.hkf", ReadWholeFile(BuildPath("demo.hkf")));
    // The file exists, so when its bare name is refused below, the cause is the leading dash and
    // not a missing file.
    WriteWholeFile("-odd.hkf", ReadWholeFile(BuildPath("demo.hkf")));
    WriteWholeFile("src.txt", "1 resident \"a\"\n");
    struct Case {
        const char* arguments;
        const char* error;  // the start of the one line
    };
    // Most errors here are given without their closing hint, as only the start is compared. Help
    // asked for together with anything else is refused too, even where x.tex does not exist, so
    // the command line is judged before files are opened. The printf case puts a real ESC byte
    // into an option, which the message must show as \x1B.
    const Case cases[] = {
        {"--frob", "hkftool: unknown option '--frob' (try 'hkftool --help')"},
        {"--help texts", "hkftool: --help takes no other arguments (try 'hkftool --help')"},
        {"-h x", "hkftool: -h takes no other arguments"},
        {"--version x", "hkftool: --version takes no other arguments (try 'hkftool --help')"},
        {"texts --help dump", "hkftool texts: --help takes no other arguments (try 'hkftool texts --help')"},
        {"texts --frob", "hkftool texts: unknown subcommand '--frob'"},
        {"texts dump --frob", "hkftool texts dump: unknown option '--frob' (try 'hkftool texts dump --help')"},
        {"texts dump x.tex --help", "hkftool texts dump: --help takes no other arguments"},
        {"texts build -s src.txt out.tex", "hkftool texts build: unknown option '-s'"},
        {"texts build src.txt out.tex --short -h", "hkftool texts build: -h takes no other arguments"},
        {"scheme --help dump", "hkftool scheme: --help takes no other arguments"},
        {"scheme dump -x", "hkftool scheme dump: unknown option '-x' (try 'hkftool scheme dump --help')"},
        {"scheme check -odd.hkf", "hkftool scheme check: unknown option '-odd.hkf'"},
        {"scheme dump --help good.hkf", "hkftool scheme dump: --help takes no other arguments"},
        {"scheme build --frob src.txt out.hkf", "hkftool scheme build: unknown option '--frob'"},
        {"scheme build src.txt out.hkf --help", "hkftool scheme build: --help takes no other arguments"},
        {"scheme diff good.hkf good.hkf --help", "hkftool scheme diff: --help takes no other arguments"},
        {"scheme check --help good.hkf", "hkftool scheme check: --help takes no other arguments"},
        {"scheme check good.hkf --text x", "hkftool scheme check: unknown option '--text'"},
        {"show good.hkf --help", "hkftool show: --help takes no other arguments (try 'hkftool show --help')"},
        {"show -q good.hkf", "hkftool show: unknown option '-q'"},
        {"show \"$(printf '%s\\033[2J' --)\" good.hkf", "hkftool show: unknown option '--\\x1B[2J'"},
        {"show good.hkf --all ''", "hkftool show: --all needs a directory, not an empty name"},
        {"show good.hkf --all=", "hkftool show: --all needs a directory, not an empty name"},
        {"show good.hkf -o ''", "hkftool show: -o needs a file, not an empty name"},
        {"show good.hkf --texts ''", "hkftool show: --texts needs a catalogue, not an empty name"},
    };
    for (const Case& c : cases) {
        ToolRun run = RunToolWithin(5, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
    // Only the build cases above name these outputs, so none of them got as far as writing.
    EXPECT_FALSE(FileExists("out.tex"));
    EXPECT_FALSE(FileExists("out.hkf"));
    // After "--" a name that starts with '-' is a file.
    ToolRun odd = RunTool("scheme dump -- -odd.hkf");
    EXPECT_EQ(odd.status, 0) << odd.err;
    EXPECT_EQ(odd.out, RunTool("scheme dump good.hkf").out);
}

// Each subcommand's usage lines, as its own --help gives them, stand in
// hkftool --help and in its group's --help too, aligned the same way.
TEST_F(ToolInputTest, EveryHelpShowsTheSameUsageLines) {
    const std::string all = RunTool("--help").out;
    for (const char* command :
         {"texts build", "texts dump", "scheme dump", "scheme build", "scheme diff", "scheme check", "show"}) {
        ToolRun own = RunTool(std::string(command) + " --help");
        ASSERT_EQ(own.status, 0) << command;
        // The cut at position 7 further down relies on this start: "usage: " is 7 characters long.
        ASSERT_EQ(own.out.rfind("usage: hkftool ", 0), 0u) << own.out;
        // The usage lines: the first and those that continue it under its operands.
        std::string usage = own.out.substr(0, own.out.find('\n') + 1);
        // A line continues the usage if it is indented and its first character after the spaces is
        // '['. At the end of the text nothing is found, and the loop below stops.
        auto continues = [&](size_t at) {
            size_t text = own.out.find_first_not_of(' ', at);
            return text != std::string::npos && text > at && own.out[text] == '[';
        };
        // usage is always a prefix of the command's own help, so its size is also the position of
        // the next line; each pass adds that line with its newline.
        while (continues(usage.size()))
            usage += own.out.substr(usage.size(), own.out.find('\n', usage.size()) + 1 - usage.size());
        // In a list only the first entry follows "usage: "; the others have 7 spaces in its place.
        // The continuation lines keep their indent, so a wrongly aligned copy is not found.
        std::string listed = "       " + usage.substr(7);
        auto shows = [&](const std::string& help) {
            // The first entry of a list is matched at the very start, any other as an indented
            // entry further on.
            return help.rfind(usage, 0) == 0 || help.find(listed) != std::string::npos;
        };
        EXPECT_TRUE(shows(all)) << command << ":\n" << usage;
        // "show" contains no space, so find gives npos, substr keeps the whole word, and there is
        // no group help to look at.
        std::string group = std::string(command).substr(0, std::string(command).find(' '));
        if (group == command) continue;
        EXPECT_TRUE(shows(RunTool(group + " --help").out)) << command << ":\n" << usage;
    }
}

TEST_F(ToolInputTest, FailedWritesToStandardOutputFail) {
    WriteWholeFile("src.txt", "1 resident \"a\"\n");
    // The inputs are built with a working standard output first, so that the failures below can
    // only come from the output. src.txt is used for both sources in turn.
    ASSERT_EQ(RunTool("texts build src.txt a.tex").status, 0);
    WriteWholeFile("src.txt", "[settings]\nfirstNumber = 5\n");
    ASSERT_EQ(RunTool("scheme build src.txt a.hkf").status, 0);
    struct Case {
        const char* arguments;
        int status;
    };
    for (Case c : {Case{"texts dump a.tex", 1}, Case{"scheme dump a.hkf", 1}, Case{"--help", 1},
                   Case{"scheme build --help", 1}}) {
        // On Linux every write to /dev/full fails as if the disk were full. The help texts must
        // report that too, and the message starts with plain "hkftool:" whatever the subcommand.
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

// WithParamInterface adds GetParam to a class that already is a test fixture. Each row of the
// table runs as a test of its own, so no "out" is left over from an earlier row.
class ToolSourceTest : public ToolInputTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(ToolSourceTest, OneLineWithoutRawControlBytes) {
    const BadInput& c = GetParam();
    WriteWholeFile("src.txt", c.source);
    ToolRun run = RunTool(std::string(c.command) + " build src.txt out");
    EXPECT_EQ(run.status, c.status) << run.err;
    // A source that is accepted must be accepted silently, and its row has no message to look for.
    if (c.status == 0) {
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(FileExists("out"));
        return;
    }
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    // The closing newline is left out, as it is the one control byte allowed. The loop variable is
    // unsigned because a plain char may be signed, and bytes from 0x80 up would then be negative
    // and fail the comparison.
    for (unsigned char byte : run.err.substr(0, run.err.size() - 1))
        EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "raw byte " << int(byte) << " in " << run.err;
    // U+009B is a control character too, but its two UTF-8 bytes both pass the loop above, so the
    // pair is looked for by itself.
    EXPECT_EQ(run.err.find("\xC2\x9B"), std::string::npos) << run.err;
    EXPECT_FALSE(FileExists("out"));
}

// Bytes are counted from 1: in "# caf\xE9" five come before the bad one, hence byte 6. Numbers in
// keys are compared by value, so 09.0x0 repeats 9.0 and 0x10 repeats 16, while the same name in
// different sections is no repeat. Some literals are split after a hexadecimal escape because a
// digit that follows would be taken into it.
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
        BadInput{"scheme", "[attributes]\n9.0 = yellow\x7F on blue\n", 1, "bad colour 'yellow\\x7F on blue'"},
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
    // The first list holds the resident texts and the second those kept on demand. Of the two
    // texts 5 the resident one stays, and the later "again" becomes a comment in the dump. The
    // short form has a single list, where again the second text 3 is the one refused.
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
        // Status 1 does not mean that there is no output: the dump is still complete enough to be
        // built from below.
        EXPECT_EQ(dump.status, 1) << dump.err;
        for (const std::string& message : c.messages) {
            EXPECT_NE(dump.err.find("hkftool texts dump: odd.tex: " + message), std::string::npos)
                << message << " in " << dump.err;
        }
        // One line for each refused text and no other, so an extra complaint would fail here even
        // if all the expected ones are present.
        EXPECT_EQ(std::count(dump.err.begin(), dump.err.end(), '\n'), long(c.messages.size())) << dump.err;
        // What was refused stays visible as a comment; the rest builds.
        WriteWholeFile("dumped.txt", dump.out);
        ToolRun build = RunTool(std::string("texts build dumped.txt rebuilt.tex ") + c.options);
        EXPECT_EQ(build.status, 0) << build.err << dump.out;
        // Dumping the rebuilt catalogue must succeed, which shows that nothing a build would
        // refuse has come through the round trip.
        ToolRun again = RunTool("texts dump rebuilt.tex");
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_NE(dump.out.find(c.comment), std::string::npos) << dump.out;
    }
}

}  // namespace
