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

using HeldButton = EditorOnPtyTest;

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
