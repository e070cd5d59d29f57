// The editor itself, started on a pseudo-terminal of 80 x 25 with the
// bundled catalogue and the demo scheme copied into the current directory,
// under TERM=xterm-256color outside tmux and screen.
#pragma once

#include <sys/types.h>

// The editor's process; master is the terminal's side. -1 when it cannot start.
pid_t StartEditorOnPty(int& master);
