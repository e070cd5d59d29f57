// The editor itself on a pseudo-terminal whose far side answers the
// start-up questions as a terminal does: with mode 2026 reported as known,
// every frame of a walk through the element screens, their colour tables,
// settings, the key line and the exit dialog is one synchronized update and
// nothing is sent between frames; without the report no marks at all.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "editor_on_pty.h"
#include "support/scripted_test.h"

namespace {

using namespace std::chrono_literals;

constexpr char Start[] = "\x1b[?2026h", End[] = "\x1b[?2026l";

class SynchronizedSession : public EditorOnPtyTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        EditorOnPtyTest::SetUp();
        answer = true;
        synchronized = GetParam();
    }
    void Type(const std::string& keys) {
        EditorOnPtyTest::Type(keys);
        Read(60ms);
    }
};

TEST_P(SynchronizedSession, EveryFrameIsOneUpdate) {
    child = StartEditorOnPty(master);
    ASSERT_GE(child, 0);
    Read(700ms);
    ASSERT_EQ(requests, 3) << "the start-up questions were not asked";
    size_t started = sent.size();
    const std::string down = "\x1b[B", enter = "\r", esc = "\x1b", right = "\x1b[C";
    // Each element's screen, the colour table of its second line, and back.
    for (int element = 0; element < 16; ++element)
        for (const std::string& key : {enter, down, enter, esc, esc, down}) Type(key);
    for (const std::string& key : {right, down, right, down, right, down}) Type(key);
    // Up to the modes switched off at the end, if the walk left the editor.
    size_t walked = std::min(sent.size(), sent.find("\x1b[?1006l", started));
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(master);

    std::string walk = sent.substr(started, walked - started);
    ASSERT_GT(walk.size(), 10000u) << "the walk drew little";
    if (!GetParam()) {
        EXPECT_EQ(sent.find("2026h"), std::string::npos);
        return;
    }
    // The modes the editor sets come first; from the first frame on, frames only.
    size_t at = sent.find(Start);
    ASSERT_NE(at, std::string::npos);
    int frames = 0;
    while (at < walked) {
        ASSERT_EQ(sent.compare(at, 8, Start), 0) << "sent between frames: " << sent.substr(at, 40);
        size_t end = sent.find(End, at);
        ASSERT_NE(end, std::string::npos) << "a frame without its end";
        ASSERT_EQ(sent.find(Start, at + 8), sent.find(Start, end)) << "a frame inside a frame";
        at = end + 8;
        ++frames;
    }
    EXPECT_GT(frames, 80);
    EXPECT_EQ(walked, sent.size()) << "the walk left the editor";
}

INSTANTIATE_TEST_SUITE_P(Answers, SynchronizedSession, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& known) {
                             return known.param ? "ModeKnown" : "NoAnswer";
                         });

}  // namespace
