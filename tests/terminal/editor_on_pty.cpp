/*
 * Prepares the working directory, then forks: the parent returns with the child's pid while the
 * child adjusts its environment and becomes the editor.
 */
#include "editor_on_pty.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scripted_test.h"

pid_t StartEditorOnPty(int& master, const EditorTerminal& terminal) {
    // copy_file throws if the target exists, so each call needs a fresh current directory.
    std::filesystem::copy_file(BuildPath("palox.tex"), "palox.TEX");
    std::filesystem::copy_file(BuildPath("demo.hkf"), "demo.HKF");
    const std::string editor = BuildPath("hkfedit");
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
    if (child != 0) return child;
    ::setenv("TERM", terminal.term, 1);
    // stdin, stdout and stderr share one open file after forkpty, so reads stop blocking too.
    if (terminal.nonBlocking) ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    ::setenv("LANG", "C.UTF-8", 1);
    for (const char* name : {"LINES", "COLUMNS", "TMUX", "STY"}) ::unsetenv(name);
    ::execl(editor.c_str(), "hkfedit", "palox", "demo", static_cast<char*>(nullptr));
    ::_exit(127);
}
