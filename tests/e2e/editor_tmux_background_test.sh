#!/usr/bin/env bash
# In a tmux pane under TERM=xterm-256color (not tmux's own description,
# which has no back-colour erase), every cell of the editor's screen is
# what hkftool show draws after the same keys, in the editor's 256-colour
# palette: glyph, colours and attributes. No cell shows the terminal's
# default background, not the ends of the title and bottom lines, not the
# last column.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cells.sh"
e2e_need hkfedit hkftool hkf_cells
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"

typed=""
# step STATE KEY...: types the keys one by one (a lone Esc stays a key of
# its own) and compares the screen with hkftool show after all keys so far.
step() {
    local state=$1 key
    shift
    for key in "$@"; do
        e2e_keys "$key"
        typed+="${typed:+ }$key"
        sleep 0.1
    done
    cells_expect 256 "$state" "$E2E_DIR/demo.HKF" "$typed"
}

e2e_start "\"\$HKF_BINARY_DIR/hkfedit\" palox demo"
e2e_wait_for "Title line"
step "element list"
step "title line colours" Down Enter
step "colour table of the main menu's normal text" Escape Down Down Enter Enter
step "settings" Escape Escape Right
e2e_pass
