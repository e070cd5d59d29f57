// The editor itself, started on a pseudo-terminal of 80 x 25 with the
// bundled catalogue and the demo scheme copied into the current directory,
// outside tmux and screen.
#pragma once

#include <sys/types.h>

struct EditorTerminal {
    const char* term = "xterm-256color";
    // The terminal's open file made non-blocking, as another program may
    // leave it.
    bool nonBlocking = false;
};

// The editor's process; master is the terminal's side. -1 when it cannot start.
pid_t StartEditorOnPty(int& master, const EditorTerminal& terminal = {});
