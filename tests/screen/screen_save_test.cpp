/*
 * Saves the 4000 bytes of the screen, draws over them and checks what a restore brings back.
 * SaveScreen tries a memory block first and falls back to a file under the slot's name; slot.block
 * being null afterwards tells which way it went. The tests choose the way by limiting allocations,
 * file creations and writes through machine.faults. A restore uses up the copy, freeing the block
 * or removing the file, and a file is read back just when it is the one the save made.
 */
#include "screen/screen_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "screen/writers.h"
#include "screen_test.h"

namespace {

class ScreenSave : public ScreenTest {
protected:
    // A copy of 80 * 25 cells of 2 bytes. The length is given because the data may hold zero
    // bytes, which would end a C string early.
    std::string Video() const { return std::string(reinterpret_cast<const char*>(machine.video), 4000); }

    // Draws over the whole screen, as a window would.
    void DrawWindow() {
        CurrentAttribute = 0x70;
        ClearRows(1, 25);
        WriteText(3, 3, "window");
    }
};

TEST_F(ScreenSave, MemoryBlockFirstAndNoFile) {
    FillPattern(Pattern::Grid);
    const std::string before = Video();
    ScreenSaveSlot slot;
    ASSERT_EQ(SaveScreen(ExitDialogSlot, &slot), 1);
    EXPECT_NE(slot.block, nullptr);
    EXPECT_FALSE(FileExists(ExitDialogSlot));
    DrawWindow();
    RestoreScreen(&slot);
    EXPECT_EQ(Video(), before);
    // The slot is cleared and the block given back, so the same copy cannot be restored twice.
    EXPECT_EQ(slot.block, nullptr);
    EXPECT_EQ(machine.blocksInUse, 0);
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
}

// What lies under the slot's name before the save.
enum class Planted { Nothing, OldFile, LinkToFile };

// Runs the file route once for each thing that may already lie under the slot's name.
class ScreenSaveToFile : public ScreenSave, public ::testing::WithParamInterface<Planted> {};

TEST_P(ScreenSaveToFile, FileWhenNoMemoryAndGoneAfterRestore) {
    const std::string target = scratch + "/precious";
    WriteWholeFile(target, "keep me");
    // Longer than a screen copy, so writing over it without truncating would leave 1000 old bytes
    // and fail the comparison of contents.
    if (GetParam() == Planted::OldFile) WriteWholeFile(ColourTableSlot, std::string(5000, 'o'));
    if (GetParam() == Planted::LinkToFile) {
        std::filesystem::create_symlink(target, ColourTableSlot);
    }

    FillPattern(Pattern::Grid);
    const std::string before = Video();
    // No allocation may succeed, which forces the file route.
    machine.faults.allocations = 0;
    ScreenSaveSlot slot;
    ASSERT_EQ(SaveScreen(ColourTableSlot, &slot), 1);
    EXPECT_EQ(slot.block, nullptr);

    namespace fs = std::filesystem;
    // symlink_status looks at the name itself. With a link planted, status would follow it and
    // report the regular file behind it.
    const fs::file_status made = fs::symlink_status(ColourTableSlot);
    EXPECT_EQ(made.type(), fs::file_type::regular);
    EXPECT_EQ(made.permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadWholeFile(ColourTableSlot), before);
    // The link was replaced, not written through.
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
        // Null means there is no file to fall back on, so a failed allocation ends the save.
        const char* name;
        // How many of these may still succeed; -1 sets no limit.
        int creations, writes;
    };
    const Case cases[] = {
        {ExitDialogSlot, 0, -1},  // the file cannot be created
        {ExitDialogSlot, -1, 0},  // the disk is full
        {nullptr, -1, -1},        // a slot that keeps its copy in memory only
    };
    for (const Case& c : cases) {
        FillPattern(Pattern::Grid);
        const std::string before = Video();
        machine.faults.allocations = 0;
        machine.faults.creations = c.creations;
        machine.faults.writes = c.writes;
        machine.faults.shortWrite = true;
        ScreenSaveSlot slot;
        EXPECT_EQ(SaveScreen(c.name, &slot), 0);
        // A failed save leaves the screen as it was, so the caller can carry on with it.
        EXPECT_EQ(Video(), before);
        EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "no partial file is left";
    }
}

TEST_F(ScreenSave, ShortFileRestoresWhatItHolds) {
    FillPattern(Pattern::Grid);
    const std::string before = Video();
    // Calls the file route directly, so no allocation has to be made to fail.
    ASSERT_EQ(SaveScreenToFile(ExitDialogSlot), 1);
    std::filesystem::resize_file(ExitDialogSlot, 100);
    DrawWindow();
    const std::string window = Video();
    // The result is 0 although the first 100 bytes, or 50 cells, did reach the screen; the file is
    // removed all the same.
    EXPECT_EQ(RestoreScreenFromFile(ExitDialogSlot), 0);
    EXPECT_EQ(Video(), before.substr(0, 100) + window.substr(100));
    EXPECT_FALSE(FileExists(ExitDialogSlot));
}

// Counts the process's open descriptors through Linux's /proc. The directory being read has a
// descriptor of its own in the count, so only the difference between two calls means anything.
int OpenHandles() {
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) count += entry.is_symlink() ? 1 : 0;
    return count;
}

// Whatever takes the copy's place between save and restore is neither read
// nor removed, and nothing waits on it.
TEST_F(ScreenSave, ACopyWhoseNameWasTakenIsNotReadBack) {
    namespace fs = std::filesystem;
    // Exactly the size of a screen copy, as is the planted other file, so the length cannot tell
    // them from the real one.
    WriteWholeFile("foreign", std::string(4000, 'F'));
    struct Case {
        const char* name;
        void (*plant)();
        fs::file_type left;  // what stays under the name
    };
    const Case cases[] = {
        {"link", [] { fs::create_symlink("foreign", ExitDialogSlot); }, fs::file_type::symlink},
        {"FIFO", [] { ASSERT_EQ(::mkfifo(ExitDialogSlot, 0600), 0); }, fs::file_type::fifo},
        {"other file", [] { WriteWholeFile(ExitDialogSlot, std::string(4000, 'O')); }, fs::file_type::regular},
        {"nothing", [] {}, fs::file_type::not_found},
    };
    ::alarm(10);  // a restore that waits on a FIFO ends the test
    // Taken before the first pass; each restore must come back to this number, including when it
    // turns the file down.
    const int handles = OpenHandles();
    for (const Case& c : cases) {
        FillPattern(Pattern::Grid);
        machine.faults.allocations = 0;
        ScreenSaveSlot slot;
        // A real save comes first in each pass, so the restore does expect a copy under this name.
        ASSERT_EQ(SaveScreen(ExitDialogSlot, &slot), 1) << c.name;
        ASSERT_EQ(slot.block, nullptr);
        DrawWindow();
        const std::string window = Video();
        fs::remove(ExitDialogSlot);
        c.plant();
        // Opening a FIFO for reading normally blocks until a writer appears, so the restore has to
        // turn it down without such a wait.
        RestoreScreen(&slot);
        EXPECT_EQ(Video(), window) << c.name;
        // Looks at the name without following it, so a planted link must still be there as a link.
        EXPECT_EQ(fs::symlink_status(ExitDialogSlot).type(), c.left) << c.name;
        EXPECT_EQ(ReadWholeFile("foreign"), std::string(4000, 'F'));
        EXPECT_EQ(OpenHandles(), handles) << c.name;
        // Clears the name for the next case; removing a name that does not exist is no error.
        fs::remove(ExitDialogSlot);
    }
    // A file this run never saved to is not read either.
    WriteWholeFile(ColourTableSlot, std::string(4000, 'O'));
    const std::string shown = Video();
    EXPECT_EQ(RestoreScreenFromFile(ColourTableSlot), 0);
    EXPECT_EQ(Video(), shown);
    EXPECT_TRUE(FileExists(ColourTableSlot));
    ::alarm(0);
}

TEST_F(ScreenSave, MissingFileLeavesTheScreen) {
    FillPattern(Pattern::Grid);
    const std::string before = Video();
    // With no file there is nothing to copy, and the result is 0.
    EXPECT_EQ(RestoreScreenFromFile(ExitDialogSlot), 0);
    EXPECT_EQ(Video(), before);
}

TEST_F(ScreenSave, NestedSlotsComeBackInTurn) {
    machine.faults.allocations = 1;  // the outer window gets memory, the inner one a file
    FillPattern(Pattern::Grid);
    const std::string bottom = Video();
    ScreenSaveSlot outer, inner;
    ASSERT_EQ(SaveScreen(ThreeColourSlot, &outer), 1);
    DrawWindow();
    const std::string middle = Video();
    ASSERT_EQ(SaveScreen(ColourTableSlot, &inner), 1);
    EXPECT_TRUE(FileExists(ColourTableSlot));
    ClearRows(1, 25);
    // The inner copy has to go back first. The other way round, restoring it last would put the
    // outer window back over the bottom screen.
    RestoreScreen(&inner);
    EXPECT_EQ(Video(), middle);
    RestoreScreen(&outer);
    EXPECT_EQ(Video(), bottom);
    EXPECT_EQ(machine.blocksInUse, 0);
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
}

}  // namespace
