// Back-colour erase: whether erasing fills cells with the current
// background. tmux and screen can lose it under a TERM that is not their
// own (an xterm-256color or linux description in a tmux pane), where
// erased cells then show the terminal's own background.
#pragma once

// Whether to trust the terminal description's bce, from TERM and the
// TMUX and STY variables (set inside tmux and screen); null when unset.
bool BackColourEraseTrusted(const char* term, const char* tmux, const char* sty);
