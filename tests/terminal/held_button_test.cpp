// The editor on a pseudo-terminal whose terminal sends the press of the
// right button and never its release, as one that opens a menu of its own
// on it: every key typed after it is drawn at once, each in a frame of its
// own.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "editor_on_pty.h"
#include "support/scripted_test.h"

namespace {

using namespace std::chrono_literals;

class HeldButton : public ScriptedTest {
protected:
    void TearDown() override {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        if (master >= 0) ::close(master);
        ScriptedTest::TearDown();
    }
    // What the editor sends until it has been quiet for quiet.
    std::string Read(std::chrono::milliseconds quiet) {
        std::string sent;
        for (;;) {
            pollfd watched = {master, POLLIN, 0};
            if (::poll(&watched, 1, int(quiet.count())) <= 0) return sent;
            char buffer[8192];
            ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) return sent;
            sent.append(buffer, size_t(n));
        }
    }
    void Type(const std::string& keys) { ASSERT_EQ(::write(master, keys.data(), keys.size()), ssize_t(keys.size())); }

    pid_t child = -1;
    int master = -1;
};

TEST_F(HeldButton, KeysAreDrawnWhileItIsDown) {
    child = StartEditorOnPty(master);
    ASSERT_GE(child, 0);
    ASSERT_NE(Read(700ms).find("Title line"), std::string::npos) << "the editor drew no element list";
    Type("\x1b[<2;40;12M");  // Esc once the click is over
    Read(200ms);
    Type("\x1b[B");
    std::string first = Read(150ms);
    EXPECT_NE(first.find("Title line"), std::string::npos) << "no frame after the first key";
    for (const char* key : {"\r", "\x1b[B", "\x1b[B"}) {
        Type(key);
        EXPECT_FALSE(Read(150ms).empty()) << "no frame after a key";
    }
}

}  // namespace
