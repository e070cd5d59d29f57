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
// The terminal gets a new size; the editor is signalled.
void ResizePty(int master, int rows, int columns);
// Resizes the terminal without reading what the editor draws until the
// editor is stuck in a write; false when it never is.
bool BlockEditorOutput(pid_t editor, int master);
