// The editor on a pseudo-terminal that is made too small and large again:
// what is typed while it is too small never acts, however the keys and the
// resizes meet the editor's reads. A key just before the terminal grows
// leaves the screen as it was; an Enter typed on the exit dialog while the
// editor is stuck in a write (the terminal does not read) neither saves nor
// ends it.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "editor_on_pty.h"
#include "screen_replay.h"
#include "support/scripted_test.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr char Notice[] = "make it at least 80 x 25.";

class TooSmallKeys : public EditorOnPtyTest {
protected:
    void SetUp() override {
        EditorOnPtyTest::SetUp();
        child = StartEditorOnPty(master);
        ASSERT_GE(child, 0);
        Read(700ms);
        ASSERT_NE(sent.find("Title line"), std::string::npos) << "the editor drew no element list";
    }
    // Reads until text has come since from (at most two seconds).
    bool ReadUntil(const std::string& text, size_t from) {
        auto deadline = Clock::now() + 2s;
        while (sent.find(text, from) == std::string::npos && Clock::now() < deadline) Read(20ms);
        return sent.find(text, from) != std::string::npos;
    }
    // The 80 x 25 screen the editor has drawn so far, row by row.
    std::string Screen() {
        // Without the start-up questions, which no one answers here.
        std::string drawn = sent;
        for (const char* question : {"\x1b[6n", "\x1b[?2026$p"})
            for (size_t at; (at = drawn.find(question)) != std::string::npos;) drawn.erase(at, std::strlen(question));
        ScreenReplay replay(25, 80);
        EXPECT_TRUE(replay.Feed(drawn)) << "unknown: " << replay.unknown.substr(0, 20);
        std::string cells;
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 80; ++column) {
                const ReplayedCell& cell = replay.At(row, column);
                cells += std::to_string(cell.glyph) + "/" + std::to_string(cell.foreground) + "/" +
                         std::to_string(cell.background) + (cell.reverse ? "r " : " ");
                cells += "\n";
            }
        return cells;
    }
    bool Running() {
        if (::waitpid(child, nullptr, WNOHANG) == 0) return true;
        child = -1;
        return false;
    }
};

// Down moves the element list's bar; typed at the notice just before the
// terminal grows, it must not.
TEST_F(TooSmallKeys, KeyJustBeforeTheGrowDoesNothing) {
    const std::string before = Screen();
    for (int round = 0; round < 20; ++round) {
        size_t from = sent.size();
        ResizePty(master, 25, 79);
        ASSERT_TRUE(ReadUntil(Notice, from)) << "no notice in round " << round;
        Type("\x1b[B");
        ResizePty(master, 25, 80);
        Read(150ms);
        ASSERT_TRUE(Screen() == before) << "the key acted in round " << round;
    }
    size_t from = sent.size();
    Type("\x1b[B");  // shown again, keys act
    Read(150ms);
    EXPECT_GT(sent.size(), from);
    EXPECT_FALSE(Screen() == before);
}

// The exit dialog's Enter saves and ends the editor. The editor is stuck in
// a write while the terminal goes too small, the Enter comes and the
// terminal grows again; then the terminal reads again.
TEST_F(TooSmallKeys, EnterWhileTheEditorCannotWriteDoesNothing) {
    for (const char* key : {"\x1b[C", "\x1b[C", "\x1b[C"}) {
        Type(key);
        Read(100ms);
    }
    ASSERT_NE(sent.find("Save and exit"), std::string::npos) << "no exit dialog";
    ASSERT_TRUE(BlockEditorOutput(child, master)) << "the editor never blocked in a write";
    ResizePty(master, 25, 79);
    std::this_thread::sleep_for(20ms);
    Type("\r");
    std::this_thread::sleep_for(20ms);
    ResizePty(master, 25, 80);
    Read(500ms);
    ASSERT_TRUE(Running()) << "the Enter typed while too small ended the editor";
    Type("\r");  // on the dialog shown again, the same key saves and ends
    Read(300ms);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    child = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
