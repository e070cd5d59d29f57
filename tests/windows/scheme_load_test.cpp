// Loading the scheme on Windows: a file held by another program is waited
// for a moment; one held longer, or one that cannot be opened for another
// reason, is told and not saved over at the first try, unlike one that does
// not exist.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/dos.h"
#include "platform/scripted_machine.h"
#include "platform/windows/windows_files.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "test_directory.h"

namespace fs = std::filesystem;

namespace {

class SchemeLoad : public ::testing::Test {
protected:
    void SetUp() override {
        UseMachine(&machine);
        dir = NewTestDirectory("windows");
        SchemeFileName = (dir / "scheme.hkf").string();
        ClearScheme();
        BuildDefaultLayout();
        SetBuiltInGroupBases();
    }
    void TearDown() override {
        if (holder.joinable()) holder.join();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        UseMachine(nullptr);
    }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Opens the scheme as another program that shares nothing, from a
    // thread that lets go after the given time.
    void HoldFor(std::chrono::milliseconds time) {
        HANDLE handle = CreateFileW(WideName(SchemeFileName.c_str()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        holder = std::thread([handle, time] {
            std::this_thread::sleep_for(time);
            CloseHandle(handle);
        });
    }

    ScriptedMachine machine;
    fs::path dir;
    std::thread holder;
};

std::string Pattern() {
    std::string bytes(1326, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + 1);
    return bytes;
}

TEST_F(SchemeLoad, AFileHeldForAMomentIsWaitedFor) {
    Write(SchemeFileName, Pattern());
    HoldFor(std::chrono::milliseconds(300));
    EXPECT_EQ(LoadScheme(), 1);
    EXPECT_EQ(LoadedSchemeFile.unreadCause, "");
    EXPECT_EQ(Scheme.AttributeTable.attributeBytes[0], uint8_t(Pattern()[256]));
}

TEST_F(SchemeLoad, AFileHeldLongerIsToldAndNotSavedOverAtTheFirstTry) {
    const std::string theirs = Pattern();
    Write(SchemeFileName, theirs);
    HoldFor(std::chrono::milliseconds(2500));
    EXPECT_EQ(LoadScheme(), 0);
    EXPECT_EQ(LoadedSchemeFile.unreadCause, "in use by another program");
    EXPECT_EQ(Scheme.AttributeTable.attributeBytes[0], 0);
    holder.join();
    EXPECT_EQ(SaveScheme(), SchemeNeverRead);
    EXPECT_EQ(Read(SchemeFileName), theirs);
    EXPECT_EQ(SaveScheme(), SchemeSaved);
    EXPECT_NE(Read(SchemeFileName), theirs);
}

TEST_F(SchemeLoad, OnlyAMissingFileStartsInSilence) {
    EXPECT_EQ(LoadScheme(), 0);
    EXPECT_EQ(LoadedSchemeFile.unreadCause, "");
    SchemeFileName = (dir / "missing" / "scheme.hkf").string();
    EXPECT_EQ(LoadScheme(), 0);
    EXPECT_EQ(LoadedSchemeFile.unreadCause, "");
    fs::create_directory(dir / "folder.hkf");
    SchemeFileName = (dir / "folder.hkf").string();
    EXPECT_EQ(LoadScheme(), 0);
    EXPECT_EQ(LoadedSchemeFile.unreadCause, "Is a directory");
}

}  // namespace
