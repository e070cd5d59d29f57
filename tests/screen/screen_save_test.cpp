#include "screen/screen_save.h"

#include <filesystem>
#include <string>

#include "screen/writers.h"
#include "screen_test.h"

namespace {

class ScreenSave : public ScreenTest {
protected:
    std::string Video() const { return std::string(reinterpret_cast<const char*>(machine.video), 4000); }

    // Draws over the whole screen, as a window would.
    void DrawWindow() {
        CurrentAttribute = 0x70;
        ClearRows(1, 25);
        WriteText(3, 3, "window");
    }
};

TEST_F(ScreenSave, MemoryBlockFirstAndNoFile) {
    FillPattern();
    const std::string before = Video();
    ScreenSaveSlot slot;
    ASSERT_EQ(SaveScreen(ExitDialogSlot, &slot), 1);
    EXPECT_NE(slot.block, nullptr);
    EXPECT_FALSE(FileExists(ExitDialogSlot));
    DrawWindow();
    RestoreScreen(&slot);
    EXPECT_EQ(Video(), before);
    EXPECT_EQ(slot.block, nullptr);
    EXPECT_EQ(machine.blocksInUse, 0);
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
}

// What lies under the slot's name before the save.
enum class Planted { Nothing, OldFile, LinkToFile };

class ScreenSaveToFile : public ScreenSave, public ::testing::WithParamInterface<Planted> {};

TEST_P(ScreenSaveToFile, FileWhenNoMemoryAndGoneAfterRestore) {
    const std::string target = scratch + "/precious";
    WriteWholeFile(target, "keep me");
    if (GetParam() == Planted::OldFile) WriteWholeFile(ColourTableSlot, std::string(5000, 'o'));
    if (GetParam() == Planted::LinkToFile) {
        std::filesystem::create_symlink(target, ColourTableSlot);
    }

    FillPattern();
    const std::string before = Video();
    machine.faults.allocations = 0;
    ScreenSaveSlot slot;
    ASSERT_EQ(SaveScreen(ColourTableSlot, &slot), 1);
    EXPECT_EQ(slot.block, nullptr);

    namespace fs = std::filesystem;
    const fs::file_status made = fs::symlink_status(ColourTableSlot);
    EXPECT_EQ(made.type(), fs::file_type::regular);
    EXPECT_EQ(made.permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadWholeFile(ColourTableSlot), before);
    EXPECT_EQ(ReadWholeFile(target), "keep me");

    DrawWindow();
    RestoreScreen(&slot);
    EXPECT_EQ(Video(), before);
    EXPECT_FALSE(FileExists(ColourTableSlot));
    EXPECT_EQ(ReadWholeFile(target), "keep me");
}

INSTANTIATE_TEST_SUITE_P(Leftovers, ScreenSaveToFile,
                         ::testing::Values(Planted::Nothing, Planted::OldFile, Planted::LinkToFile));

TEST_F(ScreenSave, FailsWithNeitherMemoryNorFile) {
    struct Case {
        const char* name;
        int creations, writes;
    };
    const Case cases[] = {
        {ExitDialogSlot, 0, -1},   // the file cannot be created
        {ExitDialogSlot, -1, 0},   // the disk is full
        {nullptr, -1, -1},         // a slot that keeps its copy in memory only
    };
    for (const Case& c : cases) {
        FillPattern();
        const std::string before = Video();
        machine.faults.allocations = 0;
        machine.faults.creations = c.creations;
        machine.faults.writes = c.writes;
        machine.faults.shortWrite = true;
        ScreenSaveSlot slot;
        EXPECT_EQ(SaveScreen(c.name, &slot), 0);
        EXPECT_EQ(Video(), before);
        EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "no partial file is left";
    }
}

TEST_F(ScreenSave, ShortFileRestoresWhatItHolds) {
    FillPattern();
    const std::string before = Video();
    const std::string part(100, '\x5A');
    WriteWholeFile(ExitDialogSlot, part);
    EXPECT_EQ(RestoreScreenFromFile(ExitDialogSlot), 0);
    EXPECT_EQ(Video(), part + before.substr(100));
    EXPECT_FALSE(FileExists(ExitDialogSlot));
}

TEST_F(ScreenSave, MissingFileLeavesTheScreen) {
    FillPattern();
    const std::string before = Video();
    EXPECT_EQ(RestoreScreenFromFile(ExitDialogSlot), 0);
    EXPECT_EQ(Video(), before);
}

TEST_F(ScreenSave, NestedSlotsComeBackInTurn) {
    machine.faults.allocations = 1;  // the outer window gets memory, the inner one a file
    FillPattern();
    const std::string bottom = Video();
    ScreenSaveSlot outer, inner;
    ASSERT_EQ(SaveScreen(ThreeColourSlot, &outer), 1);
    DrawWindow();
    const std::string middle = Video();
    ASSERT_EQ(SaveScreen(ColourTableSlot, &inner), 1);
    EXPECT_TRUE(FileExists(ColourTableSlot));
    ClearRows(1, 25);
    RestoreScreen(&inner);
    EXPECT_EQ(Video(), middle);
    RestoreScreen(&outer);
    EXPECT_EQ(Video(), bottom);
    EXPECT_EQ(machine.blocksInUse, 0);
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
}

}  // namespace
