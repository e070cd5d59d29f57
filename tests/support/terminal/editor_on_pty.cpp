#include "editor_on_pty.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/scripted_test.h"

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
