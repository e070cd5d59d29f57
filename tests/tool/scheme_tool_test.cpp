/*
 * Runs the tool's scheme commands as separate processes and judges them by exit status, printed
 * text and the bytes of the files they leave. Tests write their input under plain relative names,
 * run a command through Tool or RunTool, then read the result back. Round trips go from binary to
 * text and back to binary, so dump and build check each other, while hand-computed bytes and kept
 * outputs tie both to fixed values. The demo test also calls the library in this process and
 * compares its global Scheme with the built file, which makes the order of those calls matter.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <random>
#include <string>

#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "support/scripted_test.h"
#include "tool/tool_run.h"

namespace {

// With true as the second argument the tool's error messages arrive in out along with its normal
// output, so a test can look for either in one string. Tests that must tell the two streams apart
// call RunTool without it and read err.
ToolRun Tool(const std::string& arguments) { return RunTool(arguments, true); }

// Reads a word with its low byte first: bytes 2E 03 give 0x032E, which is 814. The casts to
// uint8_t come before the shift and the OR because a plain char may be signed, and a byte such as
// 0xCE would otherwise spread its sign over the high byte. The caller must make sure that at + 1
// lies inside the string.
uint16_t WordAt(const std::string& bytes, int at) { return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); }

class SchemeToolTest : public ScriptedTest {
protected:
    // dump FILE, build the dump back: the same bytes.
    void ExpectRoundTrip(const std::string& file) {
        // Errors are merged into this output and all of it becomes the source for build, so a
        // notice on standard error would end up in dumped.txt. The file given should therefore be
        // one that dump reads without remark, that is, a full 1326 bytes.
        ToolRun dump = Tool("scheme dump " + file);
        // A failed ASSERT leaves only this helper, not the test that called it; the caller goes on
        // with its next line.
        ASSERT_EQ(dump.status, 0) << dump.out;
        WriteWholeFile("dumped.txt", dump.out);
        ToolRun build = Tool("scheme build dumped.txt rebuilt.hkf");
        ASSERT_EQ(build.status, 0) << build.out;
        EXPECT_EQ(ReadWholeFile("rebuilt.hkf"), ReadWholeFile(file));
    }
};

TEST_F(SchemeToolTest, DemoBuildsAndRoundTrips) {
    ToolRun build = Tool("scheme build '" + SourcePath("demo/demo.txt") + "' demo.hkf");
    ASSERT_EQ(build.status, 0) << build.out;
    std::string demo = ReadWholeFile("demo.hkf");
    // The layout block starts at 814 and takes 512 bytes, which gives 1326.
    ASSERT_EQ(demo.size(), 1326u);
    EXPECT_EQ(WordAt(demo, 0), 128);
    EXPECT_EQ(WordAt(demo, 6), 814);
    EXPECT_EQ(WordAt(demo, 766), 25);
    EXPECT_EQ(WordAt(demo, 768), 80);

    // Built-in group bases, a colour for every element that has a screen, and
    // the built-in layout block in element 9's colours.
    ClearScheme();
    // This fills the table in the global Scheme, which the loop below compares with the file.
    // DecodeScheme has to wait until after that loop, or the file could end up being compared with
    // itself.
    SetBuiltInGroupBases();
    for (int e = 0; e < ElementCount; ++e) {
        // Each group base is a word, so element 9's stands at 128 + 18 = 146.
        EXPECT_EQ(WordAt(demo, 128 + 2 * e), Scheme.AttributeTable.groupBase[e]) << e;
    }
    DecodeScheme(reinterpret_cast<const uint8_t*>(demo.data()));
    for (int e = 0; e < ElementCount; ++e)
        for (int k = 0; k < ElementByteCount[e]; ++k) EXPECT_NE(ElementColour(e, k), 0) << e << "." << k;
    // BuildDefaultLayout takes its input from globals: the ten statement colours and the column
    // width must be in place before the call. The colours come from the scheme decoded just above.
    for (int k = 0; k < 10; ++k) StatementColours[k] = ElementColour(9, k);
    LayoutColumnWidth = 8;
    BuildDefaultLayout();
    EXPECT_EQ(demo.substr(814), std::string(reinterpret_cast<char*>(Scheme.LayoutBlock), 512));

    // Attribute bytes start at 256. 0x30 is background 3, cyan, times 16 plus foreground 0, black,
    // the same colour that the dump has to spell out for 1.0 below.
    EXPECT_EQ(uint8_t(demo[256 + 4]), 0x30);  // title line
    ToolRun dump = Tool("scheme dump demo.hkf");
    // The newline in front ties the match to the start of a line, so that an entry such as 11.0
    // cannot satisfy it.
    EXPECT_NE(dump.out.find("\n1.0 = black on cyan"), std::string::npos);
    ExpectRoundTrip("demo.hkf");
}

TEST_F(SchemeToolTest, AnyFileRoundTrips) {
    // The seed is fixed and the standard defines this generator's sequence, so each run tests the
    // same bytes and a failure can be repeated.
    std::mt19937 random(1326);
    for (int round = 0; round < 4; ++round) {
        std::string bytes(1326, '\0');
        for (char& byte : bytes) byte = char(random());
        if (round == 1) {
            // Group bases in range, overlapping, and just past the end.
            for (int e = 0; e < 26; ++e) {
                // Low byte first, then the high byte, which is 1 for every third element. Element
                // 3 gets 57 and 1, so 256 + 57 = 313; element 4 gets 76 and 0, so 76. In the other
                // rounds the bases are random words, mostly far beyond the 510 attribute bytes,
                // and dump must still write text from which build restores them.
                bytes[128 + 2 * e] = char(e * 19 % 256);
                bytes[129 + 2 * e] = char(e % 3 == 0 ? 1 : 0);
            }
        }
        WriteWholeFile("random.hkf", bytes);
        ExpectRoundTrip("random.hkf");
    }
}

// A shorter file is read as the editor reads it: as far as it goes, the
// rest 0, with one line on standard error.
TEST_F(SchemeToolTest, ShortFilesAreReadAsTheEditorReadsThem) {
    const std::string demo = ReadWholeFile(BuildPath("demo.hkf"));
    // An empty file, one that stops inside the first 128 bytes, and one that lacks just its last
    // byte.
    for (int size : {0, 100, 1325}) {
        WriteWholeFile("short.hkf", demo.substr(0, size_t(size)));
        // The padded copy has the full length with the zeros really there, so what the tool says
        // about it is the expected answer for the short one.
        WriteWholeFile("padded.hkf", demo.substr(0, size_t(size)) + std::string(size_t(1326 - size), '\0'));
        for (const std::string command : {"scheme dump", "scheme check", "scheme diff demo.hkf"}) {
            // The diff command names demo.hkf as its first file; the other two commands ignore it.
            WriteWholeFile("demo.hkf", demo);
            // The streams stay apart here: standard output must equal that of the padded file, and
            // the notice may appear only on standard error.
            ToolRun run = RunTool(command + " short.hkf");
            ToolRun padded = RunTool(command + " padded.hkf");
            EXPECT_EQ(run.status, padded.status) << command << " " << size << ": " << run.err;
            EXPECT_EQ(run.out, padded.out) << command << " " << size;
            // The notice names the subcommand without its operands. The search for a space starts
            // at 7, just after "scheme ", so "scheme diff demo.hkf" is cut at 11 to "scheme diff",
            // while "scheme dump" has no further space and stays whole.
            EXPECT_EQ(run.err, "hkftool " + command.substr(0, command.find(' ', 7)) + ": short.hkf is " +
                                   std::to_string(size) + " bytes long; the missing " + std::to_string(1326 - size) +
                                   " bytes are read as 0, as the editor reads them\n")
                << command;
        }
    }
}

TEST_F(SchemeToolTest, RefusesLongerFiles) {
    // 1327 is the smallest length that is too long. Unlike a short file, which is padded, a longer
    // one is an error.
    for (int size : {1327, 4000}) {
        WriteWholeFile("odd.hkf", std::string(size, '\x01'));
        ToolRun dump = Tool("scheme dump odd.hkf");
        EXPECT_EQ(dump.status, 1);
        EXPECT_NE(dump.out.find("is " + std::to_string(size) + " bytes long"), std::string::npos) << dump.out;
    }
    ToolRun missing = Tool("scheme dump missing.hkf");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("cannot read missing.hkf"), std::string::npos) << missing.out;
}

TEST_F(SchemeToolTest, BadSourceNamesItsLine) {
    struct Case {
        const char* source;
        // A part of the expected message, looked for anywhere in the output, so a long message may
        // be given by its beginning.
        const char* message;
    };
    const Case cases[] = {
        {"[colours]\n", "src.txt:1: unknown section [colours]"},
        {"0.0 = white on blue\n", "src.txt:1: a line before the first [section]"},
        {"[attributes]\n\n9.0 = yelow on blue\n",
         "src.txt:3: bad colour 'yelow on blue': 'yelow' is none of the sixteen colours: black, blue,"},
        {"[attributes]\n9.0 = white on yellow\n",
         "src.txt:2: bad colour 'white on yellow': 'yellow' cannot be a background: a background is one of the first "
         "eight colours, black, blue, green, cyan, red, magenta, brown or light grey"},
        {"[attributes]\n9.0 = white\n", "src.txt:2: bad colour 'white': a colour is '[blinking] FOREGROUND on"},
        {"[attributes]\n6.0 = white on blue\n", "src.txt:2: element 6 has no colours"},
        {"[attributes]\n1.1 = white on blue\n", "src.txt:2: element 1 has 1 colours (0 to 0)"},
        {"[attributes]\nbytes 500 = 00 00 00 00 00 00 00 00 00 00 00\n", "src.txt:2: 11 bytes from 500 do not fit"},
        {"[group bases]\n9 = 505\n[attributes]\n9.0 = 1e\n", "src.txt:4: element 9: its group base reaches past"},
        {"[group bases]\n9 = 65536\n", "src.txt:2: bad group base '65536'"},
        {"[header]\nreserved = 0g\n", "src.txt:2: bad byte '0g'"},
        {"[header]\nsize = 3\n", "src.txt:2: unknown name 'size' in [header]"},
        {"[settings]\nfirstNumber\n", "src.txt:2: expected 'name = value'"},
        {"[key line]\ncharacters = \"abc\n", "src.txt:2: text without closing '\"'"},
        {"[layout]\ntable 7 count = 1\n", "src.txt:2: bad table '7' (1 to 6)"},
        {"[layout]\ntable 0 slot 1 = 1 2 3 4 5 6\n", "src.txt:2: bad table '0' (1 to 6)"},
        {"[settings]\nfirstNumber = 123456789\n", "src.txt:2: bad firstNumber '123456789' (0 to 65535)"},
        {"[settings]\n\nfirstNumber = 1000\n", "src.txt:3: firstNumber = 1000 is out of its range (0 to 999;"},
        {"[settings]\nsecondNumber = 1000\n", "src.txt:2: secondNumber = 1000 is out of its range (0 to 999;"},
        {"[settings]\nfirstSwitch = 1\n", "src.txt:2: firstSwitch = 1 is out of its range (0 off, 2 on;"},
        {"[settings]\nsecondSwitch = 2\n", "src.txt:2: secondSwitch = 2 is out of its range (0 off, 1 on;"},
        {"[layout]\nstatement 0 = 1 2 3\n", "src.txt:2: expected 'column width extent kind attribute'"},
        {"[group bases]\n9 = 505\n[layout]\nbuilt-in\n", "src.txt:4: built-in layout"},
    };
    for (const Case& c : cases) {
        // Old contents are put in place first, so the last check of the loop shows that a failed
        // build leaves an existing output file as it was.
        WriteWholeFile("out.hkf", "old");
        WriteWholeFile("src.txt", c.source);
        ToolRun build = Tool("scheme build src.txt out.hkf");
        EXPECT_EQ(build.status, 1) << c.source;
        EXPECT_NE(build.out.find(c.message), std::string::npos) << c.source << " gave: " << build.out;
        // The first newline must also be the last character, so the message is exactly one line.
        EXPECT_EQ(build.out.find('\n'), build.out.size() - 1) << "one line: " << build.out;
        EXPECT_EQ(ReadWholeFile("out.hkf"), "old");
    }
}

TEST_F(SchemeToolTest, BuildFillsWhatTheSourceLeavesOut) {
    // The colour for 9.2 comes before the group base it depends on, so build has to know all the
    // bases before it places colours. The offset in "bytes 0" counts from the start of the
    // attribute bytes, not of the file.
    WriteWholeFile("src.txt",
                   "[attributes]\n9.2 = blinking yellow on red   # ce, at the group base below\n"
                   "bytes 0 = 01 02\n[group bases]\n9 = 300\n[key line]\ncharacters = \"ab\" 7c\n");
    ASSERT_EQ(Tool("scheme build src.txt out.hkf").status, 0);
    std::string out = ReadWholeFile("out.hkf");
    // Whatever the source leaves out stays 0, including the other elements' group bases: build
    // does not fill in the built-in ones here.
    std::string expected(1326, '\0');
    // The header as the editor's save writes it.
    for (int at : {0, 2, 4, 6}) {
        // The four words are the starts of the areas in the file. at / 2 picks the entry: for at =
        // 6 it is 814, stored as 2E 03.
        const int offsets[] = {128, 766, 798, 814};
        expected[at] = char(offsets[at / 2] & 0xFF);
        expected[at + 1] = char(offsets[at / 2] >> 8);
    }
    // Element 9's word is at 128 + 2 * 9, and 300 is stored as 2C 01.
    expected[128 + 18] = char(300 & 0xFF);
    expected[128 + 19] = char(300 >> 8);
    // Base 300 plus colour 2 gives attribute 302. The byte is 0x80 for blinking, 0x40 for red
    // behind and 0x0E for yellow, together 0xCE.
    expected[256 + 302] = char(0xCE);
    expected[256] = 1;
    expected[257] = 2;
    // The key line begins at 798; quoted text and bare hex bytes follow one another in it without
    // a gap.
    expected[798] = 'a';
    expected[799] = 'b';
    expected[800] = 0x7C;
    EXPECT_EQ(out, expected);
}

TEST_F(SchemeToolTest, UsageAndHelp) {
    struct Case {
        const char* arguments;
        int status;
        const char* text;
    };
    for (Case c :
         {Case{"scheme --help", 0, "hkftool scheme dump"}, Case{"scheme dump --help", 0, "usage: hkftool scheme dump"},
          Case{"scheme build --help", 0, "usage: hkftool scheme build"}, Case{"--help", 0, "usage: hkftool"}}) {
        ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.out.find(c.text), std::string::npos) << c.arguments << " gave: " << run.out;
    }
    // Every mistake is one line, and the exit status tells usage (2) from input (1).
    WriteWholeFile("src.txt", "[settings]\nfirstNumber = 5\n");
    // Messages that end in a colon and a space leave out the system's reason, which is not checked
    // for them.
    for (Case c :
         {Case{"", 2, "hkftool: expected a command"}, Case{"frob", 2, "hkftool: unknown command 'frob'"},
          Case{"scheme", 2, "hkftool scheme: expected 'dump', 'build', 'new', 'set', 'get', 'diff' or 'check'"},
          Case{"scheme frob", 2, "hkftool scheme: unknown subcommand 'frob'"},
          Case{"scheme dump", 2, "hkftool scheme dump: expected FILE.hkf"},
          Case{"scheme dump a b", 2, "hkftool scheme dump: expected FILE.hkf"},
          Case{"scheme build a", 2, "hkftool scheme build: expected SRC OUT.hkf"},
          Case{"scheme dump .", 1, "hkftool scheme dump: cannot read .: Is a directory"},
          Case{"scheme build missing.txt out.hkf", 1, "hkftool scheme build: cannot read missing.txt: "},
          Case{"scheme build src.txt no-such-dir/out.hkf", 1,
               "hkftool scheme build: cannot write no-such-dir/out.hkf: No such file or directory"},
          Case{"scheme build src.txt .", 1, "hkftool scheme build: cannot write .: "}}) {
        ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        // rfind with position 0 can match only at the start, so the message must begin with this
        // text, not merely contain it.
        EXPECT_EQ(run.out.rfind(c.text, 0), 0u) << c.arguments << " gave: " << run.out;
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line: " << run.out;
    }
}

// Dump, build and diff against their outputs kept in tests/tool/golden, on
// the demo scheme and on a file whose bytes all differ from their
// neighbours, so that every field shows its own value. After a deliberate
// change of the text form, write them again with hkftool scheme dump and
// scheme diff demo.hkf distinct.hkf.
TEST_F(SchemeToolTest, DumpBuildAndDiffKeepTheirOutputs) {
    std::string distinct(SchemeFileSize, '\0');
    // 167 is odd, so each run of 256 bytes holds every value once, and the second term shifts each
    // run by 13 against the one before. Bytes 0, 1 and 2 are 0, 167 and 78; byte 256 is 13, not 0
    // again.
    for (int i = 0; i < SchemeFileSize; ++i) distinct[i] = char(i * 167 + (i >> 8) * 13);
    WriteWholeFile("distinct.hkf", distinct);
    WriteWholeFile("demo.hkf", ReadWholeFile(BuildPath("demo.hkf")));
    for (const char* name : {"demo", "distinct"}) {
        const std::string golden = SourcePath(std::string("tests/tool/golden/") + name + "-dump.txt");
        ToolRun dump = RunTool(std::string("scheme dump ") + name + ".hkf");
        EXPECT_EQ(dump.status, 0) << dump.err;
        EXPECT_EQ(dump.out, ReadWholeFile(golden)) << name;
        // The build starts from the kept text, not from the dump just made, so the kept files must
        // themselves still be valid sources for the exact bytes.
        ToolRun build = RunTool("scheme build '" + golden + "' rebuilt.hkf");
        EXPECT_EQ(build.status, 0) << build.err;
        EXPECT_EQ(ReadWholeFile("rebuilt.hkf"), ReadWholeFile(std::string(name) + ".hkf")) << name;
    }
    ToolRun diff = RunTool("scheme diff demo.hkf distinct.hkf");
    // Status 1 here means that the two files differ.
    EXPECT_EQ(diff.status, 1) << diff.err;
    EXPECT_EQ(diff.out, ReadWholeFile(SourcePath("tests/tool/golden/demo-to-distinct-diff.txt")));
}

}  // namespace
