// The Windows save as the file is put in place: ReplaceFileW and
// MoveFileExW made to fail as Windows may, and what each failure leaves.
// Neither the old nor the new contents are ever lost, the old file never
// lies under a name nobody is told, and a file that another program
// holds for a moment is tried again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/atomic_write.h"
#include "platform/scripted_machine.h"
#include "platform/windows/save_calls.h"
#include "test_directory.h"

namespace fs = std::filesystem;

namespace {

// What the injected calls do; reset by each test.
struct Injected {
    DWORD replaceError = 0;    // ReplaceFileW fails with this...
    int replaceFailures = 0;   // ...this many times (-1 always), then is the real call
    bool oldToBackup = false;  // a failing ReplaceFileW first moves the old file to the backup name
    bool oldRemoved = false;   // a failing ReplaceFileW first removes the old file
    DWORD moveError = 0;       // MoveFileExW fails with this...
    int moveFailures = 0;      // ...this many times (-1 always), then is the real call
    int replaces = 0, moves = 0, pauses = 0;
    bool holdBackup = false;                 // a ReplaceFileW that works leaves the backup held open
    HANDLE heldOpen = INVALID_HANDLE_VALUE;  // closed at the first pause
} injected;

bool Fails(int* failures) {
    if (*failures == 0) return false;
    if (*failures > 0) --*failures;
    return true;
}

BOOL WINAPI FakeReplace(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, LPVOID, LPVOID) {
    ++injected.replaces;
    if (!Fails(&injected.replaceFailures)) {
        BOOL done = ReplaceFileW(replaced, replacement, backup, flags, nullptr, nullptr);
        if (done && injected.holdBackup)
            injected.heldOpen = CreateFileW(backup, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        return done;
    }
    if (injected.oldToBackup) MoveFileExW(replaced, backup, 0);
    if (injected.oldRemoved) DeleteFileW(replaced);
    SetLastError(injected.replaceError);
    return FALSE;
}

BOOL WINAPI FakeMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
    ++injected.moves;
    if (!Fails(&injected.moveFailures)) return MoveFileExW(from, to, flags);
    SetLastError(injected.moveError);
    return FALSE;
}

void WINAPI FakePause(DWORD) {
    ++injected.pauses;
    if (injected.heldOpen != INVALID_HANDLE_VALUE) CloseHandle(injected.heldOpen);
    injected.heldOpen = INVALID_HANDLE_VALUE;
}

class SaveReplace : public ::testing::Test {
protected:
    void SetUp() override {
        UseMachine(&machine);
        injected = Injected{};
        WindowsSaveCalls = {&FakeReplace, &FakeMove, &FakePause};
        dir = NewTestDirectory("replace");
        scheme = (dir / "scheme.hkf").string();
        std::ofstream(scheme, std::ios::binary) << "old";
    }
    void TearDown() override {
        WindowsSaveCalls = {&::ReplaceFileW, &::MoveFileExW, &::Sleep};
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        UseMachine(nullptr);
    }
    bool Save(SaveRemains* remains = nullptr) { return WriteFileAtomically(scheme.c_str(), "new", 3, remains) != 0; }
    // Every file of the directory by name, with its contents.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }

    ScriptedMachine machine;
    fs::path dir;
    std::string scheme;
};

// ReplaceFileW fails on a file still open (a sharing violation under Wine).
TEST_F(SaveReplace, ReplaceFileRunsOnTheClosedFile) {
    ASSERT_TRUE(Save());
    EXPECT_EQ(injected.replaces, 1);
    EXPECT_EQ(injected.moves, 0);  // no rename in its place
    EXPECT_EQ(injected.pauses, 0);
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"scheme.hkf", "new"}}));
}

// Each failure of the replace: whether the save succeeds, the files left
// (the temporary file and the backup, by their contents), and what the
// save says it left.
TEST_F(SaveReplace, EveryFailureLeavesBothContentsFindable) {
    struct Case {
        const char* what;
        DWORD replaceError;
        bool oldToBackup, oldRemoved;
        int moveFailures;
        DWORD moveError;
        bool saved;
        const char* target;  // the file's contents after, or nullptr when it is gone
        bool newBeside, oldBeside;
    };
    const Case cases[] = {
        {"1176, the rename works", ERROR_UNABLE_TO_MOVE_REPLACEMENT, false, false, 0, 0, true, "new", false, false},
        {"1176, no rename", ERROR_UNABLE_TO_MOVE_REPLACEMENT, false, false, -1, ERROR_WRITE_PROTECT, false, "old",
         false, false},
        {"1175, the rename works", ERROR_UNABLE_TO_REMOVE_REPLACED, false, false, 0, 0, true, "new", false, false},
        {"1177, the rename works", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, false, 0, 0, true, "new", false, false},
        {"1177, the old file goes back", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, false, 1, ERROR_NOT_SAME_DEVICE,
         false, "old", false, false},
        {"1177, nothing moves", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, false, -1, ERROR_WRITE_PROTECT, false,
         nullptr, true, true},
        {"old file gone, no rename", ERROR_GEN_FAILURE, false, true, -1, ERROR_WRITE_PROTECT, false, nullptr, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        injected.replaceError = c.replaceError;
        injected.replaceFailures = -1;
        injected.oldToBackup = c.oldToBackup;
        injected.oldRemoved = c.oldRemoved;
        injected.moveFailures = c.moveFailures;
        injected.moveError = c.moveError;
        SaveRemains remains;
        EXPECT_EQ(Save(&remains), c.saved);
        std::map<std::string, std::string> files = Files();
        if (c.target)
            EXPECT_EQ(files["scheme.hkf"], c.target);
        else
            EXPECT_EQ(files.count("scheme.hkf"), 0u);
        files.erase("scheme.hkf");
        std::string newName, oldName;
        for (const auto& [name, contents] : files) (contents == "new" ? newName : oldName) = name;
        EXPECT_EQ(files.size(), size_t(c.newBeside) + size_t(c.oldBeside));
        EXPECT_EQ(!newName.empty(), c.newBeside);
        EXPECT_EQ(!oldName.empty(), c.oldBeside);
        // The save names what it left, so that it can be told.
        EXPECT_EQ(remains.newContents.empty() ? "" : fs::path(remains.newContents).filename().string(), newName);
        EXPECT_EQ(remains.oldContents.empty() ? "" : fs::path(remains.oldContents).filename().string(), oldName);
        EXPECT_EQ(injected.pauses, 0);  // none of these passes
    }
}

TEST_F(SaveReplace, SharingAndLockViolationsAreTriedForAboutASecond) {
    injected.replaceError = ERROR_SHARING_VIOLATION;
    injected.replaceFailures = 2;
    ASSERT_TRUE(Save());
    EXPECT_EQ(injected.pauses, 2);
    EXPECT_EQ(injected.replaces, 3);
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"scheme.hkf", "new"}}));

    injected = Injected{};
    injected.replaceError = injected.moveError = ERROR_LOCK_VIOLATION;
    injected.replaceFailures = injected.moveFailures = -1;
    EXPECT_FALSE(Save());
    EXPECT_EQ(injected.replaces, SaveTries);
    EXPECT_EQ(injected.moves, SaveTries);
    EXPECT_EQ(injected.pauses, 2 * (SaveTries - 1));
    EXPECT_GE(SaveTries * SaveTryPause, 900u);
    EXPECT_LE(SaveTries * SaveTryPause, 2000u);
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"scheme.hkf", "new"}}));
}

TEST_F(SaveReplace, AFileHeldOpenByAnotherProgramIsSavedOnceItIsLetGo) {
    // Open without sharing, as an indexer or a virus scanner may hold it.
    injected.heldOpen = CreateFileW(fs::path(scheme).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(injected.heldOpen, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(Save());
    EXPECT_GE(injected.pauses, 1);
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"scheme.hkf", "new"}}));

    // The old file's backup, held by a scanner once the new one is in place.
    injected = Injected{};
    injected.holdBackup = true;
    ASSERT_TRUE(Save());
    EXPECT_EQ(injected.pauses, 1);
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"scheme.hkf", "new"}}));
}

}  // namespace
