// hkftool scheme new, set and get: a readable starting scheme, changes by
// key that read back as given, and the layout column width as the
// statement-list screen writes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frame/program_entry.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "support/element_screen_fixture.h"
#include "tool/tool_run.h"

namespace {

// Drives scheme new, set, get and diff on files in the test's directory and checks the results by
// reading them back, either with get or byte by byte. Tool asks RunTool to put error messages into
// out together with the output, so the tests look for both there; where standard output is the
// scheme itself, RunTool is called directly to keep them apart. One test also runs the editor
// inside this process on scripted keys and demands that scheme set produce the same file as the
// editor's own save.
ToolRun Tool(const std::string& arguments) { return RunTool(arguments, true); }

class SchemeSetTest : public ElementScreenTest {};

TEST_F(SchemeSetTest, NewWritesTheDemoSchemeAndKeepsAnExistingFile) {
    ToolRun made = Tool("scheme new start.hkf");
    ASSERT_EQ(made.status, 0) << made.out;
    EXPECT_EQ(ReadWholeFile("start.hkf"), ReadWholeFile(BuildPath("demo.hkf")));
    ToolRun check = Tool("scheme check start.hkf");
    EXPECT_EQ(check.status, 0) << check.out;  // the title line among them is readable

    // Eight bytes that are no scheme at all: an existing file is kept whatever it holds, until
    // --force is given.
    WriteWholeFile("mine.hkf", "precious");
    ToolRun again = Tool("scheme new mine.hkf");
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.out, "hkftool scheme new: mine.hkf already exists; --force replaces it\n");
    EXPECT_EQ(ReadWholeFile("mine.hkf"), "precious");
    EXPECT_EQ(Tool("scheme new --force mine.hkf").status, 0);
    EXPECT_EQ(ReadWholeFile("mine.hkf"), ReadWholeFile("start.hkf"));

    // '-': standard output, and set as a filter.
    EXPECT_EQ(RunTool("scheme new -").out, ReadWholeFile("start.hkf"));
    // With '-' the scheme comes from standard input and the changed one goes to standard output.
    ToolRun filtered = RunTool("scheme set - firstNumber=7 < start.hkf");
    ASSERT_EQ(filtered.status, 0) << filtered.err;
    WriteWholeFile("filtered.hkf", filtered.out);
    EXPECT_EQ(Tool("scheme get filtered.hkf firstNumber").out, "7\n");
    // mine.hkf was equal to start.hkf before the filter ran, so it serves as the copy that shows
    // the filter's input file unchanged.
    EXPECT_EQ(ReadWholeFile("start.hkf"), ReadWholeFile("mine.hkf"));
}

// Every kind of key: set it, then get prints what was set, in the dump's form.
TEST_F(SchemeSetTest, SetThenGetRoundTripsEveryKindOfKey) {
    struct Case {
        const char* key;
        const char* value;
        const char* got;  // what get prints
    };
    // The cases run in order on one file, so the settings pile up, and each is read back before
    // the next is made. Value and answer differ where the input form is not the dump's: 1e is the
    // attribute byte for yellow on blue, '*' is read back as its code 2a, and "bytes 300" sets two
    // bytes while get prints the one at 300.
    const Case cases[] = {
        {"1.0", "yellow on blue", "yellow on blue"},
        {"9.9", "1e", "yellow on blue"},
        {"3.2", "blinking white on red", "blinking white on red"},
        {"firstNumber", "100", "100"},
        {"secondSwitch", "1", "1"},
        {"characters 2", "*", "2a"},
        {"characters", "abcdef", "61 62 63 64 65 66"},
        {"fixed", "01 02 03 04", "01 02 03 04"},
        {"attributeTableOffset", "128", "128"},
        {"[settings] reserved 3", "7f", "7f"},
        {"bytes 300", "ab cd", "ab"},
        {"20", "250", "250"},
        {"statement 7", "1 2 3 4 0x1e", "1 2 3 4 0x1e"},
        {"table 3 count", "5", "5"},
        {"table 1 slot 2", "39 10 10 4 0x17 27004", "39 10 10 4 0x17 27004"},
        {"columnWidth", "30", "30"},
    };
    ASSERT_EQ(Tool("scheme new s.hkf").status, 0);
    for (const Case& c : cases) {
        // The single quotes keep the shell from splitting keys that contain spaces and from
        // expanding '*' or the brackets.
        ToolRun set = Tool("scheme set s.hkf '" + std::string(c.key) + "=" + c.value + "'");
        EXPECT_EQ(set.status, 0) << c.key << ": " << set.out;
        ToolRun get = Tool("scheme get s.hkf '" + std::string(c.key) + "'");
        EXPECT_EQ(get.status, 0) << c.key;
        EXPECT_EQ(get.out, std::string(c.got) + "\n") << c.key;
    }
}

TEST_F(SchemeSetTest, AWrongSettingChangesNothing) {
    ASSERT_EQ(Tool("scheme new s.hkf").status, 0);
    const std::string original = ReadWholeFile("s.hkf");
    // In the first row 1.0 is valid and 2.0 is not, so the unchanged file shows that a good
    // setting is not written ahead of a bad one. An argument without '=' is a usage error with
    // status 2; the others are refused with status 1. 251 is one past the largest width, and start
    // 6 is one past the six characters, counted from 0.
    const struct {
        const char* arguments;
        int status;
        const char* says;
    } cases[] = {
        {"1.0=\"red on black\" 2.0=\"yellow on yellow on\"", 1,
         "'2.0=yellow on yellow on': bad colour 'yellow on yellow on'"},
        {"firstNumber", 2, "expected KEY=VALUE, not 'firstNumber'"},
        {"nosuchKey=1", 1, "unknown key 'nosuchKey'"},
        {"reserved=00", 1, "'reserved' is in [header], [settings], [key line], [layout]"},
        {"columnWidth=251", 1, "the column width is a number from 0 to 250"},
        {"columnWidth=20 columnWidth=30", 1, "'columnWidth=30': columnWidth is given twice"},
        {"firstNumber=1 firstNumber=2", 1, "'firstNumber' is given twice"},
        {"'characters 6=x'", 1, "bad start '6'"},
    };
    for (const auto& c : cases) {
        ToolRun set = Tool("scheme set s.hkf " + std::string(c.arguments));
        EXPECT_EQ(set.status, c.status) << c.arguments;
        EXPECT_NE(set.out.find(c.says), std::string::npos) << set.out;
        EXPECT_EQ(ReadWholeFile("s.hkf"), original) << c.arguments;
    }
    EXPECT_EQ(Tool("scheme get s.hkf 'table 9 count'").status, 1);
}

// The editor on the demo scheme: the statement-list screen opened from the
// element list, the width typed in, the screen left and the scheme saved
// through the exit dialog; set gives the same file.
TEST_F(SchemeSetTest, ColumnWidthAsTheStatementListScreenWritesIt) {
    const std::string demo = ReadWholeFile(BuildPath("demo.hkf"));
    WriteWholeFile("p.TEX", ReadWholeFile(BuildPath("palox.tex")));
    std::string down;
    // An extended key arrives as a zero byte and a scan code, P for down and M for right. The
    // length 2 is needed because the zero would otherwise end the string at once. Nine steps down
    // lead to element 9, the statement list.
    for (int i = 0; i < 9; ++i) down += std::string("\0P", 2);
    const std::string right = std::string("\0M", 2);
    // Both ends of the allowed range, a value between them, and 8, the width that the demo already
    // has.
    for (const char* width : {"0", "30", "250", "8"}) {
        WriteWholeFile("d.HKF", demo);
        // The editor runs in this process, so the catalogue and any pending key left by the
        // previous round must be cleared before it starts again.
        UnloadTextCatalogue();
        PendingKey = 0;
        machine.Keys(down + Enter + "\xC8" + width + Enter + Esc + right + right + right + Enter);
        char program[] = "hkfedit", catalogue[] = "p", scheme[] = "d";
        char* argv[] = {program, catalogue, scheme};
        // The editor ends by an exception: ScriptedExit is the expected way out, while
        // ScriptExhausted means that the keys ran out before the program left.
        try {
            RunProgram(3, argv);
        } catch (const ScriptExhausted&) {
            ADD_FAILURE() << "the editor still runs";
        } catch (const ScriptedExit&) {}
        std::string editor = ReadWholeFile("d.HKF");
        // Fatal, because the next line indexes into the file and must not do so on a short one.
        ASSERT_EQ(editor.size(), size_t(SchemeFileSize));
        // The cast matters for 250, which would compare as -6 where char is signed.
        ASSERT_EQ(uint8_t(editor[LayoutBlockAt + LayoutColumnWidthAt]), std::atoi(width)) << "not saved";

        WriteWholeFile("w.hkf", demo);
        ToolRun set = Tool(std::string("scheme set w.hkf columnWidth=") + width);
        ASSERT_EQ(set.status, 0) << set.out;
        // The whole files are compared, so the values that follow from the width must agree with
        // the editor's as well, not just the width byte.
        EXPECT_EQ(ReadWholeFile("w.hkf"), editor) << "width " << width;
    }
}

}  // namespace

namespace {

// A new width is one line; values that do not follow from it still show.
TEST_F(SchemeSetTest, DiffShowsAColumnWidthAsOneLine) {
    ASSERT_EQ(Tool("scheme new old.hkf").status, 0);
    WriteWholeFile("new.hkf", ReadWholeFile("old.hkf"));
    ASSERT_EQ(Tool("scheme set new.hkf columnWidth=30").status, 0);
    const char follows[] = " (and the 8 values that follow from it: the kind-6 widths and the columns after them)\n";
    ToolRun diff = Tool("scheme diff old.hkf new.hkf");
    EXPECT_EQ(diff.status, 1);
    EXPECT_EQ(diff.out, std::string("[layout] layout column width: 8 → 30") + follows);
    EXPECT_EQ(Tool("scheme diff new.hkf old.hkf").out, std::string("[layout] layout column width: 30 → 8") + follows);

    // Slot 6 of table 4 gets column 1, which does not follow from width 30. It drops out of the 8
    // values that follow, leaving 7, and has a line of its own from the old 65 to 1. The other
    // fields given for the slot bring no line.
    ASSERT_EQ(Tool("scheme set new.hkf 'table 4 slot 6=1 30 30 5 0x17 27006' 1.0=\"red on black\"").status, 0);
    EXPECT_EQ(Tool("scheme diff old.hkf new.hkf").out,
              "[attributes] element 1 (Title line) byte 0, row 1: black on cyan → red on black\n"
              "[layout] layout column width: 8 → 30 (and the 7 values that follow from it: the kind-6 widths and "
              "the columns after them)\n"
              "[layout] table 4 slot 6 column: 65 → 1\n");
}

}  // namespace
