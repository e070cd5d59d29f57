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

// Changes scheme files through hkftool and reads them back, by key with scheme get, byte by byte,
// or with scheme diff. Tool runs the program with its error text merged into the output, so one
// string holds whatever it said; RunTool alone is used where the output is the scheme itself. To
// check what set does to the layout records, EditorSaves drives the real editor in this process
// with scripted keys, ChangedColours turns the colours it changed into arguments for set, and the
// two files must then show no difference.
ToolRun Tool(const std::string& arguments) { return RunTool(arguments, true); }

class SchemeSetTest : public ElementScreenTest {};

TEST_F(SchemeSetTest, NewWritesTheDemoSchemeAndKeepsAnExistingFile) {
    ToolRun made = Tool("scheme new start.hkf");
    ASSERT_EQ(made.status, 0) << made.out;
    EXPECT_EQ(ReadWholeFile("start.hkf"), ReadWholeFile(BuildPath("demo.hkf")));
    ToolRun check = Tool("scheme check start.hkf");
    EXPECT_EQ(check.status, 0) << check.out;  // the title line among them is readable

    WriteWholeFile("mine.hkf", "precious");
    // An existing file is refused with status 1 and must keep its bytes, although it is no scheme
    // at all; only --force replaces it.
    ToolRun again = Tool("scheme new mine.hkf");
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.out, "hkftool scheme new: mine.hkf already exists; --force replaces it\n");
    EXPECT_EQ(ReadWholeFile("mine.hkf"), "precious");
    EXPECT_EQ(Tool("scheme new --force mine.hkf").status, 0);
    EXPECT_EQ(ReadWholeFile("mine.hkf"), ReadWholeFile("start.hkf"));

    // '-': standard output, and set as a filter.
    EXPECT_EQ(RunTool("scheme new -").out, ReadWholeFile("start.hkf"));
    // With '-' as the file, set reads the scheme from standard input and writes the result to
    // standard output. start.hkf is only read, which the last check of this test confirms against
    // its copy mine.hkf.
    ToolRun filtered = RunTool("scheme set - firstNumber=7 < start.hkf");
    ASSERT_EQ(filtered.status, 0) << filtered.err;
    WriteWholeFile("filtered.hkf", filtered.out);
    EXPECT_EQ(Tool("scheme get filtered.hkf firstNumber").out, "7\n");
    EXPECT_EQ(ReadWholeFile("start.hkf"), ReadWholeFile("mine.hkf"));
}

// Every kind of key: set it, then get prints what was set, in the dump's form.
TEST_F(SchemeSetTest, SetThenGetRoundTripsEveryKindOfKey) {
    struct Case {
        const char* key;
        const char* value;
        const char* got;  // what get prints
    };
    // What get prints can differ from what was typed: a colour given as 1e comes back in words,
    // characters come back as hexadecimal bytes, and "bytes 300" set to two bytes returns only the
    // byte at 300.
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
    // The cases share one file and build on each other, so every setting must also be accepted on
    // a file that the earlier ones have changed. Each key is read back before the next is set.
    for (const Case& c : cases) {
        ToolRun set = Tool("scheme set s.hkf '" + std::string(c.key) + "=" + c.value + "'");
        EXPECT_EQ(set.status, 0) << c.key << ": " << set.out;
        ToolRun get = Tool("scheme get s.hkf '" + std::string(c.key) + "'");
        EXPECT_EQ(get.status, 0) << c.key;
        EXPECT_EQ(get.out, std::string(c.got) + "\n") << c.key;
    }
}

// The last index of a byte list has a value; one past it, where the next
// field starts, has none.
TEST_F(SchemeSetTest, GetEndsAtTheLastByteOfAList) {
    ASSERT_EQ(Tool("scheme new s.hkf").status, 0);
    // A number after the key is where writing starts, counted from 0, so these are the last bytes
    // of lists of 24, 510 and 6.
    ASSERT_EQ(Tool("scheme set s.hkf '[settings] reserved 23=5a' 'bytes 509=6b' 'characters 5=7c'").status, 0);
    const struct {
        const char* last;
        const char* value;
        const char* past;
        const char* section;
    } lists[] = {
        {"characters 5", "7c", "characters 6", "key line"},
        {"bytes 509", "6b", "bytes 510", "attributes"},
        {"[settings] reserved 23", "5a", "[settings] reserved 24", "settings"},
    };
    for (const auto& list : lists) {
        EXPECT_EQ(Tool("scheme get s.hkf '" + std::string(list.last) + "'").out, std::string(list.value) + "\n");
        ToolRun past = Tool("scheme get s.hkf '" + std::string(list.past) + "'");
        EXPECT_EQ(past.status, 1) << list.past;
        std::string key = list.past;
        // The message gives the section separately, so a section prefix is cut from the key: in
        // "[settings] reserved 24" the bracket closes at 9, and 9 + 2 skips the blank too, leaving
        // "reserved 24".
        key = key.substr(key.find(']') == std::string::npos ? 0 : key.find(']') + 2);
        EXPECT_EQ(past.out, "hkftool scheme get: no value '" + key + "' in [" + list.section + "]\n");
    }
}

TEST_F(SchemeSetTest, AWrongSettingChangesNothing) {
    ASSERT_EQ(Tool("scheme new s.hkf").status, 0);
    const std::string original = ReadWholeFile("s.hkf");
    // Status 2 is for an argument without the form KEY=VALUE, status 1 for a key or value that is
    // refused. In the first case 1.0 is correct and only 2.0 is wrong, so an unchanged file shows
    // that settings are not applied one by one.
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
        {"'characters 2=0x7a'", 1, "'characters 2=0x7a': bad byte '0x7a' (two hexadecimal digits)"},
        {"'characters 2=300'", 1, "'characters 2=300': bad byte '300' (two hexadecimal digits)"},
        {"'bytes 4=1f 100'", 1, "bad byte '100'"},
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
// element list, the keys typed there, the screen left and the scheme saved
// through the exit dialog. The file it saved.
std::string EditorSaves(ScriptedMachine& machine, const std::string& scheme, const std::string& keys) {
    WriteWholeFile("p.TEX", ReadWholeFile(BuildPath("palox.tex")));
    WriteWholeFile("d.HKF", scheme);
    // The editor runs inside the test process, and this function is called once for each case, so
    // the catalogue and pending key of an earlier run are cleared first.
    UnloadTextCatalogue();
    PendingKey = 0;
    std::string down;
    for (int i = 0; i < 9; ++i) down += Down;
    machine.Keys(down + Enter + keys + Esc + Right + Right + Right + Enter);
    // argv needs writable strings, which literals are not. The names go without extension; the
    // files written above are p.TEX and d.HKF.
    char program[] = "hkfedit", catalogue[] = "p", name[] = "d";
    char* argv[] = {program, catalogue, name};
    // A finished editor ends in ScriptedExit, which is the normal way out. ScriptExhausted means
    // that it still asked for keys after the last one, so the script did not lead through the exit
    // dialog.
    try {
        RunProgram(3, argv);
    } catch (const ScriptExhausted&) {
        ADD_FAILURE() << "the editor still runs";
    } catch (const ScriptedExit&) {}
    return ReadWholeFile("d.HKF");
}

// The element 9 colours in which two files differ, as set's settings.
std::string ChangedColours(const std::string& before, const std::string& after) {
    std::string settings;
    // DecodeScheme puts a scheme into shared state that ElementColour reads, so the old colour is
    // fetched before the second file is decoded. Only a pointer is passed, so both strings must
    // hold a whole scheme; the caller checks the size of the saved file first.
    for (int k = 0; k < ElementByteCount[9]; ++k) {
        DecodeScheme(reinterpret_cast<const uint8_t*>(before.data()));
        uint8_t old = ElementColour(9, k);
        DecodeScheme(reinterpret_cast<const uint8_t*>(after.data()));
        char setting[16];
        // The blank in front separates the arguments, so the result can be appended straight to a
        // set command: a byte 1 changed to 1e gives " 9.1=1e".
        std::snprintf(setting, sizeof setting, " 9.%d=%02x", k, ElementColour(9, k));
        if (ElementColour(9, k) != old) settings += setting;
    }
    return settings;
}

// The width typed in and colours chosen on the statement-list screen: set
// gives the same file, layout records and all.
TEST_F(SchemeSetTest, SetWritesWhatTheStatementListScreenWrites) {
    const std::string demo = ReadWholeFile(BuildPath("demo.hkf"));
    const std::string width = "\xC8";  // Alt with 2, 0, 0 on the keypad
    std::string tenthLine;
    for (int i = 0; i < 9; ++i) tenthLine += Down;
    const struct {
        const char* width;  // typed on the screen, or null
        std::string colours;
    } cases[] = {
        {"0", ""},
        {"30", ""},
        {"250", ""},
        {"8", ""},
        {nullptr, Enter + Right + Enter},
        {nullptr, tenthLine + Enter + Down + Enter},
        {nullptr, Down + Down + Enter + Right + Right + Enter + Down + Down + Enter + Down + Enter},
        {"30", Down + Enter + Down + Enter},
    };
    for (const auto& c : cases) {
        // The colours are chosen first; then the width key, the digits and Enter follow as if
        // typed. A case without a width sends only the colour keys.
        std::string keys = c.colours + (c.width ? width + c.width + Enter : "");
        std::string editor = EditorSaves(machine, demo, keys);
        ASSERT_EQ(editor.size(), size_t(SchemeFileSize));
        std::string settings = ChangedColours(demo, editor);
        if (c.width) {
            // The cast is needed for widths above 127: where char is signed, a stored 250 would
            // read as -6 and never equal the number typed.
            ASSERT_EQ(uint8_t(editor[LayoutBlockAt + LayoutColumnWidthAt]), std::atoi(c.width)) << "not saved";
            settings += std::string(" columnWidth=") + c.width;
        }
        if (!c.colours.empty()) {
            // Without these two checks a script that chose nothing would pass, since set would
            // then have nothing to reproduce. The layout block must change as well, because its
            // records carry colours of this screen.
            ASSERT_NE(settings.find("9."), std::string::npos) << "no colour chosen";
            EXPECT_NE(editor.substr(LayoutBlockAt), demo.substr(LayoutBlockAt)) << "the layout block kept" << settings;
        }
        WriteWholeFile("w.hkf", demo);
        ToolRun set = Tool("scheme set w.hkf" + settings);
        ASSERT_EQ(set.status, 0) << set.out;
        WriteWholeFile("e.hkf", editor);
        // Tool also catches error text, so an empty result means that the files agree and that
        // diff did not fail with a message.
        EXPECT_EQ(Tool("scheme diff e.hkf w.hkf").out, "") << "set" << settings;
    }
}

// A layout record given beside the colours keeps the values given.
TEST_F(SchemeSetTest, ALayoutRecordGivenWinsOverTheRefresh) {
    ASSERT_EQ(Tool("scheme new s.hkf").status, 0);
    // Slot 5 is given in full beside a colour and a width that would otherwise refresh the
    // records. It must keep 0x42 and its own numbers, while slot 4, which is not given, takes the
    // new width 20 and colour 0x1e.
    ASSERT_EQ(Tool("scheme set s.hkf 9.1=1e columnWidth=20 'table 2 slot 5=3 30 30 5 0x42 27006'").status, 0);
    EXPECT_EQ(Tool("scheme get s.hkf 'table 2 slot 5'").out, "3 30 30 5 0x42 27006\n");
    EXPECT_EQ(Tool("scheme get s.hkf 'table 2 slot 4'").out, "50 20 0 6 0x1e 27005\n");  // refreshed
    ASSERT_EQ(Tool("scheme set s.hkf 0x9.01=1f").status, 0);  // element 9 however it is spelt
    EXPECT_EQ(Tool("scheme get s.hkf 'table 2 slot 4'").out, "50 20 0 6 0x1f 27005\n");
}

}  // namespace

namespace {

// A new width is one line; values that do not follow from it still show.
TEST_F(SchemeSetTest, DiffShowsAColumnWidthAsOneLine) {
    ASSERT_EQ(Tool("scheme new old.hkf").status, 0);
    WriteWholeFile("new.hkf", ReadWholeFile("old.hkf"));
    // Setting the width also recomputes the values that depend on it, so the files differ in nine
    // places; diff folds the eight that follow into the line for the width.
    ASSERT_EQ(Tool("scheme set new.hkf columnWidth=30").status, 0);
    const char follows[] = " (and the 8 values that follow from it: the kind-6 widths and the columns after them)\n";
    ToolRun diff = Tool("scheme diff old.hkf new.hkf");
    EXPECT_EQ(diff.status, 1);
    EXPECT_EQ(diff.out, std::string("[layout] layout column width: 8 → 30") + follows);
    // The folding works in both directions, so a smaller width is also one line.
    EXPECT_EQ(Tool("scheme diff new.hkf old.hkf").out, std::string("[layout] layout column width: 30 → 8") + follows);

    // The column of this record no longer follows from the width 30, so it gets a line of its own
    // and the count drops from 8 to 7. The title colour shows that other sections are still
    // reported, in file order before the layout.
    ASSERT_EQ(Tool("scheme set new.hkf 'table 4 slot 6=1 30 30 5 0x17 27006' 1.0=\"red on black\"").status, 0);
    EXPECT_EQ(Tool("scheme diff old.hkf new.hkf").out,
              "[attributes] element 1 (Title line) byte 0, row 1: black on cyan → red on black\n"
              "[layout] layout column width: 8 → 30 (and the 7 values that follow from it: the kind-6 widths and "
              "the columns after them)\n"
              "[layout] table 4 slot 6 column: 65 → 1\n");
}

}  // namespace
