// Signals that end the program: what they leave behind, and how long a
// terminal that stopped reading can hold them up.
#include "platform/terminal/signals_internal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "editor_on_pty.h"
#include "platform/terminal/terminal_machine.h"
#include "screen/screen_model.h"
#include "screen/screen_save.h"
#include "support/scripted_test.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Waits for pid for at most limit; true with *status when it ended.
bool WaitFor(pid_t pid, std::chrono::milliseconds limit, int* status) {
    auto deadline = Clock::now() + limit;
    do {
        if (::waitpid(pid, status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(5ms);
    } while (Clock::now() < deadline);
    return false;
}

class FatalSignalWithCopies : public ScriptedTest, public ::testing::WithParamInterface<int> {};

// Three copies were made: one is still on file, one was restored (and its
// name since taken by another file), one was replaced behind the editor's
// back. The signal removes the first and nothing else.
TEST_P(FatalSignalWithCopies, RemovesTheCopiesStillOnFile) {
    const int signal = GetParam();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        InitVideo();
        if (InstallSignalHandlers() < 0 || !SaveScreenToFile(ColourTableSlot) || !SaveScreenToFile(ExitDialogSlot) ||
            !SaveScreenToFile(ModuleSlot) || !RestoreScreenFromFile(ExitDialogSlot))
            ::_exit(99);
        WriteWholeFile(ExitDialogSlot, "another file");
        WriteWholeFile("replacement", "put in place");
        std::filesystem::rename("replacement", ModuleSlot);
        ::raise(signal);
        ::_exit(98);
    }
    int status = 0;
    ASSERT_TRUE(WaitFor(child, 5000ms, &status));
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_FALSE(FileExists(ColourTableSlot));
    EXPECT_EQ(ReadWholeFile(ExitDialogSlot), "another file");
    EXPECT_EQ(ReadWholeFile(ModuleSlot), "put in place");
}

std::string SignalName(const ::testing::TestParamInfo<int>& signal) { return sigabbrev_np(signal.param); }

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignalWithCopies, ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT),
                         SignalName);

// The terminal goes away (its master is closed) while a screen copy is on
// file: the copy goes, whether the hangup that comes with it is the
// handler's to act on or ignored (nohup), when the failed read ends the
// program.
class TerminalGone : public ScriptedTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TerminalGone, RemovesTheCopiesOnFile) {
    const bool hangupIgnored = GetParam();
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (hangupIgnored) std::signal(SIGHUP, SIG_IGN);
        ::setenv("TERM", "xterm-256color", 1);
        static TerminalMachine terminal;
        UseMachine(&terminal);
        terminal.KeyWaiting();  // takes the terminal over
        InitVideo();
        if (!SaveScreenToFile(ColourTableSlot)) ::_exit(99);
        for (;;) terminal.ConsoleInput();
    }
    for (int wait = 0; wait < 300 && !FileExists(ColourTableSlot); ++wait) {
        char buffer[4096];
        pollfd watched = {master, POLLIN, 0};
        if (::poll(&watched, 1, 10) > 0) (void)!::read(master, buffer, sizeof buffer);
    }
    ASSERT_TRUE(FileExists(ColourTableSlot)) << "no screen copy was made";
    ::close(master);
    int status = 0;
    ASSERT_TRUE(WaitFor(child, 5000ms, &status));
    if (hangupIgnored)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    else
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << "status " << status;
    EXPECT_FALSE(FileExists(ColourTableSlot));
}

INSTANTIATE_TEST_SUITE_P(Hangup, TerminalGone, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& ignored) {
    return ignored.param ? "Ignored" : "Handled";
});

// The system call a process is in, from /proc; -1 when it runs or is gone.
long SystemCallOf(pid_t pid) {
    std::string line = ReadWholeFile("/proc/" + std::to_string(pid) + "/syscall");
    if (line.empty() || line.rfind("running", 0) == 0) return -1;
    return std::strtol(line.c_str(), nullptr, 10);
}

void SetSize(int fd, int rows, int columns) {
    winsize size{};
    size.ws_row = (unsigned short)rows;
    size.ws_col = (unsigned short)columns;
    ::ioctl(fd, TIOCSWINSZ, &size);
}

// Reads the first image: at least enough bytes, then quiet for a while
// (the editor's question to the terminal goes unanswered and times out).
size_t DrainFirstImage(int master) {
    size_t total = 0;
    char buffer[65536];
    pollfd watched = {master, POLLIN, 0};
    auto deadline = Clock::now() + 5s;
    while (Clock::now() < deadline) {
        if (::poll(&watched, 1, 200) <= 0) {
            if (total > 2000) break;
            continue;
        }
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        total += size_t(n);
    }
    return total;
}

// How a blocked editor is ended, and the signal that must end it.
struct Ending {
    const char* name;
    bool closeMaster;  // else SIGTERM
    int signal;
};

class BlockedTerminal : public ScriptedTest, public ::testing::WithParamInterface<Ending> {};

// The editor on a pseudo-terminal whose master is no longer read: resizes
// make it draw until it blocks in a write. SIGTERM still ends it at once,
// by SIGTERM; closing the master ends it by SIGHUP.
TEST_P(BlockedTerminal, EndsWithinASecond) {
    int master = -1;
    pid_t child = StartEditorOnPty(master);
    ASSERT_GE(child, 0);
    size_t drawn = DrainFirstImage(master);
    if (drawn <= 2000) ::kill(child, SIGKILL);
    ASSERT_GT(drawn, 2000u) << "the editor drew no image";

    bool blocked = false;
    for (int round = 0; round < 400 && !blocked; ++round) {
        SetSize(master, 25 + round % 2, 80 + round % 2);
        std::this_thread::sleep_for(10ms);
        // Blocked: in write for a while, not just passing through it.
        blocked = SystemCallOf(child) == SYS_write;
        for (int look = 0; look < 5 && blocked; ++look) {
            std::this_thread::sleep_for(20ms);
            blocked = SystemCallOf(child) == SYS_write;
        }
    }
    if (!blocked) ::kill(child, SIGKILL);
    ASSERT_TRUE(blocked) << "the editor never blocked in a write";

    auto sent = Clock::now();
    if (GetParam().closeMaster)
        ::close(master);
    else
        ::kill(child, SIGTERM);
    int status = 0;
    bool ended = WaitFor(child, 1000ms, &status);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    if (!GetParam().closeMaster) ::close(master);
    ASSERT_TRUE(ended) << "the blocked editor did not end within a second";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().signal) << "status " << status;
    EXPECT_LT(took.count(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Endings, BlockedTerminal,
                         ::testing::Values(Ending{"Term", false, SIGTERM}, Ending{"ClosedMaster", true, SIGHUP}),
                         [](const ::testing::TestParamInfo<Ending>& ending) { return ending.param.name; });

}  // namespace
