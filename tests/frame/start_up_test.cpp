// Command line, start-up order and shut-down of the program.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "catalogue/text_catalogue.h"
#include "frame/program_entry.h"
#include "platform/little_endian.h"
#include "scheme/colour_scheme.h"
#include "scheme/element_names.h"
#include "scheme/layout_block.h"
#include "screen/screen_model.h"
#include "support/scripted_test.h"
#include "support/tex_builder.h"

namespace {

// One row of the command-line table. The arguments leave out the program name, which the test puts
// in front; the other fields are what the three globals must hold afterwards.
struct CommandLineCase {
    std::vector<const char*> arguments;
    const char* catalogue;
    const char* scheme;
    bool keepScreen;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, FormsNamesAndFlag) {
    const CommandLineCase& c = GetParam();
    // The vector holds exactly argc entries and no closing null pointer, so ReadCommandLine has to
    // go by the count. The entries point at string literals, which must not be written to.
    std::vector<char*> argv{const_cast<char*>("hkfedit")};
    for (const char* a : c.arguments) argv.push_back(const_cast<char*>(a));
    // The flag starts as the opposite of what is expected, so a call that left it untouched would
    // fail in the cases that expect false as well as in those that expect true.
    KeepScreen = !c.keepScreen;
    ReadCommandLine(int(argv.size()), argv.data());
    EXPECT_EQ(CatalogueFileName, c.catalogue);
    EXPECT_EQ(SchemeFileName, c.scheme);
    EXPECT_EQ(KeepScreen, c.keepScreen);
}

// The extension is added even when the argument already has one, so "X.TEX" becomes "X.TEX.TEX".
// The flag depends on the first character of the third argument alone: "@keep" sets it, "x@" does
// not, and an empty third argument is not skipped in favour of an "@" in fourth place. The long
// name shows that nothing is cut.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest,
                         ::testing::Values(CommandLineCase{{}, "palox.tex", "palox.hkf", false},
                                           CommandLineCase{{"A"}, "A.TEX", "palox.hkf", false},
                                           CommandLineCase{{"A", "B"}, "A.TEX", "B.HKF", false},
                                           CommandLineCase{{"A", "B", "@"}, "A.TEX", "B.HKF", true},
                                           CommandLineCase{{"A", "B", "@keep"}, "A.TEX", "B.HKF", true},
                                           CommandLineCase{{"A", "B", "x@"}, "A.TEX", "B.HKF", false},
                                           CommandLineCase{{"A", "B", "", "@"}, "A.TEX", "B.HKF", false},
                                           CommandLineCase{{"X.TEX", "dir/Y.HKF"}, "X.TEX.TEX", "dir/Y.HKF.HKF", false},
                                           CommandLineCase{{"a-very-long-name-that-no-dos-buffer-would-hold-"
                                                            "0123456789012345678901234567890123456789"},
                                                           "a-very-long-name-that-no-dos-buffer-would-hold-"
                                                           "0123456789012345678901234567890123456789.TEX",
                                                           "palox.hkf",
                                                           false}));

// One row of the table for matching names to files: the files that exist, the arguments given and
// the two names expected after the match. The first field only labels a failure.
struct CaseRuleCase {
    const char* what;
    std::vector<const char*> files;
    std::vector<const char*> arguments;
    const char* catalogue;
    const char* scheme;
};

class CaseRuleTest : public ScriptedTest, public ::testing::WithParamInterface<CaseRuleCase> {};

TEST_P(CaseRuleTest, TakesTheOneFileThatMatchesWithoutCase) {
    const CaseRuleCase& c = GetParam();
    // One case writes its files below sub, so the directory has to be there before the loop.
    std::filesystem::create_directory("sub");
    for (const char* file : c.files) WriteWholeFile(file, "x");
    std::vector<char*> argv{const_cast<char*>("hkfedit")};
    for (const char* a : c.arguments) argv.push_back(const_cast<char*>(a));
    ReadCommandLine(int(argv.size()), argv.data());
    // This second step works on the names ReadCommandLine has just formed, so the order of the two
    // calls matters.
    MatchNamesToFiles();
    EXPECT_EQ(CatalogueFileName, c.catalogue) << c.what;
    EXPECT_EQ(SchemeFileName, c.scheme) << c.what;
}

// The table needs a file system that tells case apart, since PALOX.TEX and Palox.Tex must exist
// side by side. "palox" forms "palox.TEX"; when PALOX.TEX is the one file equal to it but for
// case, that name replaces it. Two such files, or none, leave the name as formed. A directory must
// match exactly: "SUB/demo" does not find sub/Demo.hkf.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaseRuleTest,
    ::testing::Values(
        CaseRuleCase{"DOS names in capitals", {"PALOX.TEX", "DEMO.HKF"}, {"palox", "demo"}, "PALOX.TEX", "DEMO.HKF"},
        CaseRuleCase{"default names", {"Palox.Tex", "PALOX.HKF"}, {}, "Palox.Tex", "PALOX.HKF"},
        CaseRuleCase{"exact names", {"palox.TEX", "demo.HKF"}, {"palox", "demo"}, "palox.TEX", "demo.HKF"},
        CaseRuleCase{"exact name beside another case", {"palox.TEX", "PALOX.TEX"}, {"palox"}, "palox.TEX", "palox.hkf"},
        CaseRuleCase{"two other cases: nothing guessed",
                     {"PALOX.TEX", "Palox.Tex", "PALOX.HKF", "palox.Hkf"},
                     {},
                     "palox.tex",
                     "palox.hkf"},
        CaseRuleCase{"no match stays as formed", {"other.TEX"}, {"palox", "demo"}, "palox.TEX", "demo.HKF"},
        CaseRuleCase{"only the last part ignores case",
                     {"sub/PALOX.TEX", "sub/Demo.hkf"},
                     {"sub/palox", "SUB/demo"},
                     "sub/PALOX.TEX",
                     "SUB/demo.HKF"},
        CaseRuleCase{
            "the name must match whole", {"PALOX.TEXT", "DEMO.HK"}, {"palox", "demo"}, "palox.TEX", "demo.HKF"},
        CaseRuleCase{"missing directory", {}, {"nodir/palox", "nodir/demo"}, "nodir/palox.TEX", "nodir/demo.HKF"}));

// Runs the whole program from its arguments to its exit against scripted keys, so each test can
// look at the globals, files and output it leaves behind.
class StartUpTest : public ScriptedTest {
protected:
    // Right through the three screens to the exit dialog.
    const std::string right = std::string("\0\x4d", 2), down = std::string("\0\x50", 2);

    // Runs the program with the given arguments, leaving it through the
    // exit dialog without saving (or with saving); returns the exit code,
    // or StillWaiting when it was waiting beyond the script.
    int Run(std::vector<const char*> arguments, bool save = false) {
        // The keys are queued before the program starts. Three times Right reaches the exit
        // dialog, where Enter alone saves; Down first moves to the choice that leaves without
        // saving.
        machine.Keys(right + right + right + (save ? "" : down) + "\r");
        // Some tests call Run several times in one process, so a catalogue loaded by the run
        // before must not serve this one.
        UnloadTextCatalogue();
        std::vector<char*> argv{const_cast<char*>("hkfedit")};
        for (const char* a : arguments) argv.push_back(const_cast<char*>(a));
        int code = 0;
        // The lambda has no return statement although it yields an int, so RunProgram must end the
        // program and not come back. RunScript reports that end as ProgramEnded and puts the exit
        // code into code.
        int result = RunScript([&]() -> int { RunProgram(int(argv.size()), argv.data()); }, &code);
        return result == ProgramEnded ? code : StillWaiting;
    }
};

// The 0001 is printed text, not the exit code, which is 0 here as well. The message names the file
// as formed from the argument: "none" becomes "none.TEX".
TEST_F(StartUpTest, MissingCatalogueEndsWithCodeOne) {
    EXPECT_EQ(Run({"none"}), 0);
    EXPECT_EQ(machine.printed, "0001\n");
    EXPECT_EQ(machine.errors, "hkfedit: none.TEX: cannot open the text catalogue: No such file or directory\n");
}

TEST_F(StartUpTest, DosFilesInCapitalsAreLoadedAndSavedBack) {
    WriteWholeFile("PALOX.TEX", ReadWholeFile(BuildPath("palox.tex")));
    const std::string demo = ReadWholeFile(BuildPath("demo.hkf"));
    // The expected title colour is later read from this string at an offset the string itself
    // holds, so a file of the wrong size must stop the test here.
    ASSERT_EQ(demo.size(), size_t(SchemeFileSize));
    WriteWholeFile("DEMO.HKF", demo);
    EXPECT_EQ(Run({"palox", "demo"}, true), 0);
    EXPECT_EQ(machine.printed, "");
    EXPECT_EQ(machine.errors, "");
    // The scheme was loaded (the title colour is the demo's) and written
    // back whole into the file it came from.
    EXPECT_EQ(TitleLineColour, uint8_t(demo[256 + GetWord(reinterpret_cast<const uint8_t*>(demo.data()) + 128 + 2)]));
    // Equal bytes show that loading and saving change nothing in the file.
    EXPECT_EQ(ReadWholeFile("DEMO.HKF"), demo);
    // Saving under the name formed from the argument, not the matched one, would have left this
    // second file.
    EXPECT_FALSE(FileExists("demo.HKF"));
}

// Both files match "palox.TEX" but for case, so neither is taken. The formed name is kept, and as
// no file has exactly that name the start fails as with a missing catalogue.
TEST_F(StartUpTest, TwoFilesDifferingInCaseLeaveTheExactRule) {
    WriteWholeFile("PALOX.TEX", ReadWholeFile(BuildPath("palox.tex")));
    WriteWholeFile("Palox.Tex", ReadWholeFile(BuildPath("palox.tex")));
    EXPECT_EQ(Run({"palox"}), 0);
    EXPECT_EQ(machine.printed, "0001\n");
    EXPECT_EQ(machine.errors, "hkfedit: palox.TEX: cannot open the text catalogue: No such file or directory\n");
}

// Neither a catalogue nor a scheme that is no regular file is waited on.
TEST_F(StartUpTest, SpecialFilesAreNotReadAndNotWaitedOn) {
    ::alarm(10);  // a start that waits on a FIFO ends the test
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does so here.
    ASSERT_EQ(::mkfifo("fifo.TEX", 0644), 0);
    ASSERT_EQ(::mkdir("dir.TEX", 0755), 0);
    // /dev/zero never reports an end of file, so reading it to the end would never finish. The
    // link gives it a name that the argument "device" can form.
    ASSERT_EQ(::symlink("/dev/zero", "device.TEX"), 0);
    for (const char* catalogue : {"fifo", "dir", "device"}) {
        // The output adds up over the runs of one test, so it is emptied before each.
        machine.printed.clear();
        EXPECT_EQ(Run({catalogue}), 0) << catalogue;
        EXPECT_EQ(machine.printed, "0001\n") << catalogue;
    }
    // The scheme cases need a catalogue that loads, or the start would end before the scheme's
    // turn.
    WriteWholeFile("bundled.TEX", ReadWholeFile(BuildPath("palox.tex")));
    ASSERT_EQ(::mkfifo("fifo.HKF", 0644), 0);
    ASSERT_EQ(::mkdir("dir.HKF", 0755), 0);
    for (const char* scheme : {"fifo", "dir"}) {
        machine.printed.clear();
        // Zero is not the built-in value, so the 10 expected below must have been set by this very
        // run and not left over from the one before.
        Scheme.AttributeTable.groupBase[3] = 0;
        EXPECT_EQ(Run({"bundled", scheme}), 0) << scheme;
        EXPECT_EQ(machine.printed, "") << scheme;
        EXPECT_EQ(Scheme.AttributeTable.groupBase[3], 10) << scheme << ": the built-in values";
    }
    ::alarm(0);
}

// A missing scheme is no error: nothing is printed, the tables take their built-in values and both
// line colours are 0.
TEST_F(StartUpTest, WithoutSchemeFileStartsFromDefaults) {
    WriteWholeFile("palox.tex", ReadWholeFile(BuildPath("palox.tex")));
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(machine.printed, "");
    EXPECT_EQ(Scheme.AttributeTable.groupBase[3], 10);
    EXPECT_EQ(Scheme.AttributeTable.groupBase[25], 260);
    EXPECT_EQ(Scheme.AttributeTable.attributeBytes[0], 0);
    EXPECT_EQ(GetWord(Scheme.LayoutBlock + 197), 8);
    EXPECT_EQ(TitleLineColour, 0);
    EXPECT_EQ(BottomLineColour, 0);
    // The real catalogue must fill every slot, with names well below the 29 characters at which a
    // longer one is cut.
    for (int i = 0; i < ElementNameSlots; ++i) {
        EXPECT_GT(std::strlen(ElementNames[i]), 0u) << i;
        EXPECT_LE(std::strlen(ElementNames[i]), 23u) << i;
    }
}

// The word at 128 + 2 * element is an offset into the attribute bytes that start at 256. Element 1
// has the word 4, so the title colour is byte 256 + 4, 0x1E; element 2 has the word 5, so the
// bottom line takes byte 256 + 5, 0x4F.
TEST_F(StartUpTest, TakesTitleAndBottomColoursFromTheScheme) {
    WriteWholeFile("c.TEX", ShortTex({{50, "Desktop"}}));
    std::string scheme(SchemeFileSize, '\0');
    // Built-in group bases: element 1 at byte 4, element 2 at byte 5.
    scheme[128 + 2] = 4;
    // The words are stored low byte first, so setting one byte is enough; the high byte stays 0
    // from the fill.
    scheme[128 + 4] = 5;
    scheme[256 + 4] = char(0x1E);
    scheme[256 + 5] = char(0x4F);
    WriteWholeFile("s.HKF", scheme);
    EXPECT_EQ(Run({"c", "s"}), 0);
    EXPECT_EQ(TitleLineColour, 0x1E);
    EXPECT_EQ(BottomLineColour, 0x4F);
}

// Slot 0 takes text 50, whose 40 characters are cut to 29. Slot 1 takes text 51, which this
// catalogue lacks, and shows its number as "~51".
TEST_F(StartUpTest, LongElementNamesAreCutTo29Characters) {
    WriteWholeFile("long.TEX", ShortTex({{50, std::string(40, 'n')}}));
    EXPECT_EQ(Run({"long"}), 0);
    EXPECT_EQ(std::string(ElementNames[0]), std::string(29, 'n'));
    EXPECT_EQ(std::string(ElementNames[1]), "~51");
}

TEST_F(StartUpTest, ShutDownClearsTheScreenUnlessKept) {
    WriteWholeFile("c.TEX", ShortTex({{50, "Desktop"}}));
    for (bool keep : {false, true}) {
        // Characters and attributes alike are filled with 'x', so blank rows in grey on black can
        // only come from the program.
        std::memset(machine.video, 'x', sizeof machine.video);
        if (keep)
            EXPECT_EQ(Run({"c", "s", "@"}), 0);
        else
            EXPECT_EQ(Run({"c", "s"}), 0);
        // The flag must reach the machine layer, not just the global that the command line sets.
        EXPECT_EQ(machine.keepScreen, keep);
        if (keep) continue;
        // Rows 1 to 24 are compared in full; row 25 is left out of the check.
        for (int row = 1; row <= 24; ++row) EXPECT_EQ(TextAt(1, row, 80), std::string(80, ' ')) << row;
        EXPECT_EQ(AttrAt(40, 12), 0x07);
    }
}

}  // namespace
