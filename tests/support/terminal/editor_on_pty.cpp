/*
 * Starts the editor as a child process on a pseudo-terminal and plays the terminal from the master
 * side: sizes go in by ioctl, keys and replies by write. Read gathers the output in sent and hands
 * each new piece to Answer, which replies to position requests. BlockEditorOutput needs the
 * opposite: nothing may read master while it runs.
 */
#include "editor_on_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/scripted_test.h"

// Parent and child both return from forkpty; the child, which gets 0, goes on to become the
// editor. copy_file throws when its target exists, so one directory serves one start.
pid_t StartEditorOnPty(int& master, const EditorTerminal& terminal) {
    std::filesystem::copy_file(BuildPath("palox.tex"), "palox.TEX");
    std::filesystem::copy_file(BuildPath("demo.hkf"), "demo.HKF");
    const std::string editor = BuildPath("hkfedit");
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
    if (child != 0) return child;
    ::setenv("TERM", terminal.term, 1);
    if (terminal.nonBlocking) ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    ::setenv("LANG", "C.UTF-8", 1);
    for (const char* name : {"LINES", "COLUMNS", "TMUX", "STY"}) ::unsetenv(name);
    ::execl(editor.c_str(), "hkfedit", "palox", "demo", static_cast<char*>(nullptr));
    ::_exit(127);
}

void ResizePty(int master, int rows, int columns) {
    winsize size{};
    size.ws_row = (unsigned short)rows;
    size.ws_col = (unsigned short)columns;
    ::ioctl(master, TIOCSWINSZ, &size);
}

namespace {

// Whether a process is in write, from /proc.
bool InWrite(pid_t pid) {
    std::string line = ReadWholeFile("/proc/" + std::to_string(pid) + "/syscall");
    return !line.empty() && line.rfind("running", 0) != 0 && std::strtol(line.c_str(), nullptr, 10) == SYS_write;
}

}  // namespace

bool BlockEditorOutput(pid_t editor, int master) {
    using namespace std::chrono_literals;
    for (int round = 0; round < 400; ++round) {
        // The size alternates between 25 x 80 and 26 x 81 because the kernel signals a resize only
        // when the size changes; the drawing this causes fills a terminal that nobody empties.
        ResizePty(master, 25 + round % 2, 80 + round % 2);
        std::this_thread::sleep_for(10ms);
        // Blocked: in write for a while, not just passing through it.
        bool blocked = InWrite(editor);
        for (int look = 0; look < 5 && blocked; ++look) {
            std::this_thread::sleep_for(20ms);
            blocked = InWrite(editor);
        }
        if (blocked) return true;
    }
    return false;
}

void EditorOnPtyTest::TearDown() {
    // kill with -1 would signal every process this user may reach, so a start that failed has to
    // be left out.
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    if (master >= 0) ::close(master);
    ScriptedTest::TearDown();
}

std::string EditorOnPtyTest::Read(std::chrono::milliseconds quiet) {
    const size_t from = sent.size();
    for (;;) {
        pollfd watched = {master, POLLIN, 0};
        // The wait begins afresh after each piece, so quiet limits the gap between pieces, not the
        // length of the call.
        if (::poll(&watched, 1, int(quiet.count())) <= 0) break;
        char buffer[65536];
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        size_t before = sent.size();
        sent.append(buffer, size_t(n));
        if (answer) Answer(before);
    }
    return sent.substr(from);
}

void EditorOnPtyTest::Type(const std::string& keys) {
    ASSERT_EQ(::write(master, keys.data(), keys.size()), ssize_t(keys.size()));
}

void EditorOnPtyTest::Answer(size_t from) {
    // A request is 4 bytes long, so up to 3 of them may have come with the piece before: with from
    // at 100 the search starts at 97.
    for (size_t at = sent.find("\x1b[6n", from > 3 ? from - 3 : 0); at != std::string::npos;
         at = sent.find("\x1b[6n", at + 1)) {
        if (at + 4 <= answered) continue;
        answered = at + 4;
        ++requests;
        std::string reply = requests == 1 ? "\x1b[1;2R" : "\x1b[1;3R";
        if (requests == 3 && synchronized) reply = "\x1b[?2026;2$y" + reply;
        ASSERT_EQ(::write(master, reply.data(), reply.size()), ssize_t(reply.size()));
    }
}
