// The main menu bar: the main screen, the sideways road through the items,
// and saving on the way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "frame/main_menu.h"
#include "frame/program_entry.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "support/window_test.h"

namespace {

class MainMenuTest : public WindowTest {
protected:
    MainMenuTest() {
        ClearScheme();
        BuildDefaultLayout();
        SetBuiltInGroupBases();
        for (int i = 0; i < 510; ++i) Scheme.AttributeTable.attributeBytes[i] = uint8_t(0x10 + i % 0x60);
        Scheme.AttributeTable.attributeBytes[0] = 0x1B;  // the desktop frame
        Scheme.SchemeHeader = {128, 766, 798, 814, {}};
        Scheme.KeyLineTable = {{'a', 'b', 'c', 'd', 'e', 'f'}, {}, {}};
        SchemeFileName = "s.HKF";
        uint8_t bytes[SchemeFileSize];
        EncodeScheme(bytes);
        saved = std::string(reinterpret_cast<char*>(bytes), SchemeFileSize);
        WriteWholeFile("s.HKF", saved);
        TitleLineColour = 0x3E;
    }

    // The menu's result, or StillWaiting when it was still waiting for a key.
    int Run(const std::string& script) { return RunScreen(RunMainMenu, script); }

    // The file with the bytes that the road below changes.
    std::string Changed(const std::string& keyLine) const {
        std::string expected = saved;
        expected.replace(798, keyLine.size(), keyLine);
        expected.replace(804, 4, "\x02\x03\x4e\x15");
        return expected;
    }

    static std::set<std::string> FilesHere() {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            names.insert(entry.path().filename().string());
        return names;
    }

    // From the element list sideways to the exit dialog, typing q on the key line.
    const std::string toExit = Right + Right + "q" + Right;
    std::string saved;
};

TEST_F(MainMenuTest, DrawsTheMainScreen) {
    DrawMainScreen();
    // Title line, the menu bar in its frame, the desktop's top and bottom
    // and the bottom line.
    EXPECT_EQ(Rows(1, 1, 80, 5),
              "                     Title                                                      \n"
              "╔══════════════════════════════════════════════════════════════════════════════╗\n"
              "║ Elements            Settings            Key line            Exit             ║\n"
              "╚══════════════════════════════════════════════════════════════════════════════╝\n"
              " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓ ");
    EXPECT_EQ(Rows(1, 23, 80, 3),
              " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓ \n"
              " ══════════════════════════════════════════════════════════════════════════════ \n"
              "Bottom                                                                          ");
    ExpectCells({
        {1, 1, -1, 0x3E},   {22, 1, -1, 0x3E},  {26, 1, -1, 0x3E}, {80, 1, -1, 0x3E},  {1, 2, -1, 0x1B},
        {40, 2, -1, 0x1B},  {80, 2, -1, 0x1B},  {1, 3, -1, 0x1B},  {2, 3, -1, 0x70},   {3, 3, -1, 0x70},
        {23, 3, -1, 0x70},  {43, 3, -1, 0x70},  {63, 3, -1, 0x70}, {79, 3, -1, 0x70},  {80, 3, -1, 0x1B},
        {1, 4, -1, 0x1B},   {40, 4, -1, 0x1B},  {80, 4, -1, 0x1B}, {1, 5, -1, 0x1B},   {2, 5, -1, 0x07},
        {79, 23, -1, 0x07}, {80, 23, -1, 0x1B}, {1, 24, -1, 0x1B}, {2, 24, -1, 0x1B},  {79, 24, -1, 0x1B},
        {80, 24, -1, 0x1B}, {1, 25, -1, 0x4F},  {7, 25, -1, 0x4F}, {80, 25, -1, 0x4F},
    });
    EXPECT_EQ(TextAt(1, 25, 6), "Bottom");
    EXPECT_EQ(NormalColour, 0x70);
    EXPECT_EQ(HighlightColour, 0x0E);
}

TEST_F(MainMenuTest, OpensTheElementListAtOnceWithItemOneLit) {
    ASSERT_EQ(Run(""), StillWaiting);
    ExpectRun(2, 3, 19, 0x0E);
    ExpectRun(21, 3, 59, 0x70);
}

TEST_F(MainMenuTest, RightAndLeftOpenTheNeighbouringItems) {
    struct Case {
        std::string keys;
        int lit;           // the column of the lit bar
        int windowColumn;  // a corner of the open window on row 6
    };
    const Case cases[] = {
        {Right, 22, 23},
        {Right + Right, 42, 43},
        {Right + Right + Right, 62, 50},
        {Right + Right + Right + Left, 42, 43},
        {Right + Right + Left, 22, 23},
        // Esc, Up and Down inside the screens do not leave them.
        {Right + Esc + Space + Right + Esc + Right + Esc, 62, 50},
    };
    for (const Case& c : cases) {
        std::memcpy(machine.video, before, sizeof before);
        ASSERT_EQ(Run(c.keys), StillWaiting) << testing::PrintToString(c.keys);
        for (int item : {2, 22, 42, 62})
            EXPECT_EQ(AttrAt(item + 1, 3), item == c.lit ? 0x0E : 0x70) << item << testing::PrintToString(c.keys);
        EXPECT_EQ(Rows(c.windowColumn, 6, 1), "┌") << testing::PrintToString(c.keys);
        EXPECT_EQ(TextAt(1, 25, 6), "Bottom");
    }
}

TEST_F(MainMenuTest, KeepScreenOpensTheShortSettingsForm) {
    for (bool keep : {false, true}) {
        KeepScreen = keep;
        std::memcpy(machine.video, before, sizeof before);
        ASSERT_EQ(Run(Right), StillWaiting);
        EXPECT_EQ(Rows(23, keep ? 8 : 12, 1), "└") << keep;
        EXPECT_EQ(CharAt(30, 7), keep ? 'S' : '1') << keep;  // the second switch's label, or the first number's
    }
    KeepScreen = false;
}

TEST_F(MainMenuTest, LeavingWithoutSavingKeepsTheFile) {
    EXPECT_EQ(Run(toExit + Down + Enter), 0);
    EXPECT_EQ(ReadWholeFile("s.HKF"), saved);
    EXPECT_EQ(Scheme.KeyLineTable.characters[0], 'q');
    EXPECT_TRUE(machine.ScriptDone());
}

TEST_F(MainMenuTest, SavingWritesTheChanges) {
    EXPECT_EQ(Run(toExit + Enter), 0);
    EXPECT_EQ(ReadWholeFile("s.HKF"), Changed("q"));
}

TEST_F(MainMenuTest, WithoutTheElementListTheProgramEndsUnsaved) {
    machine.faults.allocations = 0;
    EXPECT_EQ(Run(Right), 0);
    EXPECT_EQ(ReadWholeFile("s.HKF"), saved);
}

// Screens that cannot save the screen under them hand back -2, which the
// bar ignores: the user waits on the bar, where only Left and Right act.
TEST_F(MainMenuTest, ScreensThatCannotOpenLeaveTheUserOnTheBar) {
    machine.faults.allocations = 1;  // the element list's copy, then nothing
    machine.faults.creations = 0;
    ASSERT_EQ(Run(Right), StillWaiting);
    uint8_t onTheBar[4000];
    std::memcpy(onTheBar, machine.video, sizeof onTheBar);
    ExpectRun(22, 3, 19, 0x0E);
    EXPECT_NE(Rows(23, 6, 1), "┌");  // no settings window

    const std::string idle = Up + Down + Esc + Space + Enter;
    struct Case {
        std::string keys;
        int lit;
    };
    const Case cases[] = {
        {Right + idle, 22},
        {Right + Right + idle, 42},
        {Right + Right + Right + idle + Right + Right, 62},
        {Right + Right + Right + Left, 42},
    };
    for (const Case& c : cases) {
        machine.faults.allocations = 1;
        std::memcpy(machine.video, before, sizeof before);
        ASSERT_EQ(Run(c.keys), StillWaiting) << testing::PrintToString(c.keys);
        if (c.lit == 22) {
            EXPECT_EQ(std::memcmp(machine.video, onTheBar, sizeof onTheBar), 0);
        }
        for (int item : {2, 22, 42, 62})
            EXPECT_EQ(AttrAt(item + 1, 3), item == c.lit ? 0x0E : 0x70) << item << testing::PrintToString(c.keys);
        for (int column : {23, 43, 50}) EXPECT_NE(Rows(column, 6, 1), "┌");
        EXPECT_TRUE(machine.ScriptDone());
    }
    EXPECT_EQ(ReadWholeFile("s.HKF"), saved);
}

// A failed save leaves the file as it was and the program open on item 4;
// the bottom line says why.
TEST_F(MainMenuTest, FailedSaveSaysSoAndWhyAndStaysOnTheExitItem) {
    struct Case {
        int FaultSwitches::*fault;
        int error;
        const char* line;
    } cases[] = {
        {&FaultSwitches::creations, EACCES, "Not saved Permission denied"},
        {&FaultSwitches::writes, ENOSPC, "Not saved No space left on device"},
        {&FaultSwitches::commits, EIO, "Not saved Input/output error"},
        {&FaultSwitches::replacements, EROFS, "Not saved Read-only file system"},
    };
    for (const Case& c : cases) {
        machine.faults = {};
        machine.faults.*c.fault = 0;
        machine.faults.error = c.error;
        std::memcpy(machine.video, before, sizeof before);
        ASSERT_EQ(Run(toExit + Enter + Right + Esc + Up + Space), StillWaiting);
        EXPECT_EQ(ReadWholeFile("s.HKF"), saved);
        EXPECT_EQ(FilesHere(), (std::set<std::string>{"s.HKF", "t.TEX"}));
        EXPECT_EQ(TextAt(1, 25, 80), c.line + std::string(80 - std::strlen(c.line), ' '));
        EXPECT_EQ(AttrAt(1, 25), 0x4F);
        ExpectRun(62, 3, 18, 0x0E);
        ExpectRun(2, 3, 59, 0x70);
        EXPECT_NE(Rows(50, 6, 1), "┌");  // the dialog has closed
    }
}

// A replace that fails after the old file went: the new contents stay
// beside it, and the bottom line does not say that nothing was lost.
class LosingMachine : public ScriptedMachine {
public:
    int ReplaceFile(int*, const char*, const char* to, std::string*) override {
        std::filesystem::remove(to);
        return 0;
    }
};

TEST_F(MainMenuTest, SaveThatLostTheFileSaysSoAndKeepsTheNewContents) {
    LosingMachine losing;
    UseMachine(&losing);
    InitVideo();
    losing.Keys(toExit + Enter + Enter);
    EXPECT_EQ(RunScript(RunMainMenu), StillWaiting);
    std::string bottom;  // row 25 of its screen
    for (int column = 0; column < 4; ++column) bottom += char(losing.video[(24 * 80 + column) * 2]);
    UseMachine(&machine);
    InitVideo();
    EXPECT_EQ(bottom, "Gone");
    std::set<std::string> files = FilesHere();
    EXPECT_EQ(files.count("s.HKF"), 0u);
    files.erase("t.TEX");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(ReadWholeFile(*files.begin()), Changed("q"));
}

// Fails the first saves it is asked for, then saves as usual.
class FlakySaveMachine : public ScriptedMachine {
public:
    int failures = 1;
    int CreateTempFile(const char* beside, std::string* tempName) override {
        if (failures > 0) {
            --failures;
            return -1;
        }
        return ScriptedMachine::CreateTempFile(beside, tempName);
    }
};

TEST_F(MainMenuTest, SaveCanBeTriedAgain) {
    FlakySaveMachine flaky;
    UseMachine(&flaky);
    InitVideo();
    flaky.Keys(toExit + Enter + Enter + Enter);
    int result = RunScript(RunMainMenu);
    UseMachine(&machine);
    InitVideo();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(flaky.failures, 0);
    EXPECT_EQ(ReadWholeFile("s.HKF"), Changed("q"));
}

TEST_F(MainMenuTest, AfterAFailedSaveTheUserCanLeave) {
    machine.faults.creations = 0;
    EXPECT_EQ(Run(toExit + Enter + Enter + Down + Enter), 0);
    EXPECT_EQ(ReadWholeFile("s.HKF"), saved);
}

TEST_F(MainMenuTest, LeftFromTheFailedSaveGoesBackToTheKeyLine) {
    machine.faults.creations = 0;
    ASSERT_EQ(Run(toExit + Enter + Left), StillWaiting);
    ExpectRun(42, 3, 19, 0x0E);
    EXPECT_EQ(Rows(43, 6, 1), "┌");
    EXPECT_EQ(TextAt(1, 25, 6), "Bottom");
}

TEST_F(MainMenuTest, AFileChangedByAnotherEditorIsOverwrittenAtTheSecondSave) {
    const std::string theirs = Changed("z");
    auto anotherEditorSaves = [&] {
        WriteWholeFile("other.HKF", theirs);
        std::filesystem::rename("other.HKF", "s.HKF");
    };
    LoadScheme();
    anotherEditorSaves();
    ASSERT_EQ(Run(toExit + Enter), StillWaiting);
    EXPECT_EQ(ReadWholeFile("s.HKF"), theirs);
    EXPECT_EQ(TextAt(1, 25, 8), "Changed ");
    ExpectRun(62, 3, 18, 0x0E);      // still on the exit item
    EXPECT_NE(CharAt(50, 6), 0xDA);  // the dialog has closed

    // Enter opens the dialog again, and saving now overwrites.
    LoadScheme();
    anotherEditorSaves();
    EXPECT_EQ(Run(toExit + Enter + Enter + Enter), 0);
    EXPECT_EQ(ReadWholeFile("s.HKF"), Changed("q"));
}

// A scheme file that exists but cannot be read is told at start with the
// cause; the first save writes nothing and says so, the second saves.
TEST_F(MainMenuTest, AnUnreadSchemeIsToldAndTheFirstSaveOverItHolds) {
    machine.faults.opens = 0;
    machine.faults.error = EACCES;
    LoadScheme();
    machine.faults = {};
    ASSERT_EQ(Run(""), StillWaiting);  // in the element list
    EXPECT_EQ(TextAt(1, 25, 26), "Unread: Permission denied ");
    ASSERT_EQ(Run(toExit + Enter), StillWaiting);
    EXPECT_EQ(ReadWholeFile("s.HKF"), saved);
    EXPECT_EQ(TextAt(1, 25, 11), "Never read ");
    ExpectRun(62, 3, 18, 0x0E);      // still on the exit item
    EXPECT_NE(CharAt(50, 6), 0xDA);  // the dialog has closed
    EXPECT_EQ(Run(toExit + Enter), 0);
    EXPECT_EQ(ReadWholeFile("s.HKF"), Changed("q"));
}

TEST_F(MainMenuTest, AnEmptiedSchemeWithItsCopyBesideIsToldAtStart) {
    WriteWholeFile("s.HKF", "");
    std::filesystem::create_hard_link("s.HKF", "t.HKF");
    WriteWholeFile(".s.HKF.hkf-Xy1234", saved);
    LoadScheme();
    ASSERT_EQ(Run(""), StillWaiting);  // in the element list
    EXPECT_EQ(TextAt(1, 25, 24), "Copy: .s.HKF.hkf-Xy1234 ");
    EXPECT_EQ(ReadWholeFile(".s.HKF.hkf-Xy1234"), saved);
    EXPECT_EQ(ReadWholeFile("s.HKF"), "");

    // A name too long for the line keeps its start and its end; one in
    // UTF-8 shows in code page 437.
    std::filesystem::remove(".s.HKF.hkf-Xy1234");
    const std::string longCopy = "." + std::string(230, 'n') + ".HKF.hkf-Zz9876";
    SchemeFileName = std::string(230, 'n') + ".HKF";
    WriteWholeFile(SchemeFileName, "");
    WriteWholeFile(longCopy, saved);
    LoadScheme();
    ASSERT_EQ(Run(""), StillWaiting);
    EXPECT_EQ(TextAt(1, 25, 80), "Copy: ." + std::string(34, 'n') + "..." + std::string(21, 'n') + ".HKF.hkf-Zz9876");
    SchemeFileName = "caf\xC3\xA9.HKF";
    WriteWholeFile(SchemeFileName, "");
    WriteWholeFile(".caf\xC3\xA9.HKF.hkf-Ab0001", saved);
    LoadScheme();
    ASSERT_EQ(Run(""), StillWaiting);
    EXPECT_EQ(TextAt(1, 25, 27), "Copy: .caf\x82.HKF.hkf-Ab0001 ");
    SchemeFileName = "s.HKF";

    // Nothing is told of a whole scheme.
    WriteWholeFile("s.HKF", saved);
    LoadScheme();
    ASSERT_EQ(Run(""), StillWaiting);
    EXPECT_EQ(TextAt(1, 25, 7), "Bottom ");
}

}  // namespace
