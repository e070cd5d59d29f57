// The editor on a terminal that does not take its output for a while: a
// terminal whose open file another program left non-blocking still gets
// every frame whole, and a TERM that ends the editor while it waits in the
// middle of a synchronized update closes the update before the terminal is
// given back.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "editor_on_pty.h"
#include "platform/code_page_437.h"
#include "screen_replay.h"
#include "support/scripted_test.h"

namespace {

using namespace std::chrono_literals;

class BlockedOutput : public EditorOnPtyTest {
protected:
    // Types count keys, each a change of menu (through the four and back),
    // without reading; returns their names for hkftool show.
    std::string TypeMenuChanges(int count) {
        std::string names;
        const char* keys[][2] = {{"\x1b[C", "Right"}, {"\x1b[D", "Left"}};
        for (int i = 0; i < count; ++i) {
            const char* const* key = keys[i % 6 / 3];
            EXPECT_EQ(::write(master, key[0], 3), 3);
            names += std::string(names.empty() ? "" : " ") + key[1];
            std::this_thread::sleep_for(2ms);
        }
        return names;
    }
};

std::string ShowText(const std::string& keys) {
    std::string command = BuildPath("hkftool") + " show demo.HKF --texts palox.TEX --format text --keys '" + keys + "'";
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return text;
}

std::string RowText(const ScreenReplay& replay, int row) {
    std::string text;
    for (int column = 0; column < 80; ++column) {
        char utf8[4];
        text.append(utf8, size_t(AppendUtf8(utf8, replay.At(row, column).glyph) - utf8));
    }
    return text;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

TEST_F(BlockedOutput, NonBlockingTerminalGetsEveryFrame) {
    child = StartEditorOnPty(master, {.nonBlocking = true});
    ASSERT_GT(child, 0);
    Read(1000ms);
    size_t started = sent.size();
    std::string keys = TypeMenuChanges(302);
    std::this_thread::sleep_for(300ms);
    Read(1500ms);
    ASSERT_GT(sent.size() - started, 8000u) << "little was drawn";
    // The first image, after the start-up questions.
    size_t first = sent.find("\x1b[H\x1b[2J", sent.rfind("\x1b[6n", started));
    ASSERT_NE(first, std::string::npos);
    ScreenReplay replay(25, 80);
    EXPECT_TRUE(replay.Feed(sent.substr(first))) << "a frame cut short " << replay.unknown;
    std::string expected = ShowText(keys);
    for (int row = 0; row < 25; ++row) {
        size_t end = expected.find('\n');
        EXPECT_EQ(Trimmed(RowText(replay, row)), Trimmed(expected.substr(0, end))) << "row " << row + 1;
        expected.erase(0, end == std::string::npos ? end : end + 1);
    }
}

TEST_F(BlockedOutput, TermInTheMiddleOfAnUpdateEndsIt) {
    child = StartEditorOnPty(master);
    ASSERT_GT(child, 0);
    answer = synchronized = true;
    Read(1000ms);
    ASSERT_EQ(requests, 3);
    ASSERT_NE(sent.find("\x1b[?2026h"), std::string::npos) << "no synchronized updates";
    TypeMenuChanges(300);
    std::this_thread::sleep_for(300ms);
    ::kill(child, SIGTERM);
    Read(500ms);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    child = -1;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    size_t start = sent.rfind("\x1b[?2026h");
    ASSERT_NE(start, std::string::npos);
    EXPECT_NE(sent.find("\x1b[?2026l", start), std::string::npos) << "an update left open";
    EXPECT_NE(sent.find("\x1b[?1049l", start), std::string::npos) << "the terminal not given back";
}

}  // namespace
