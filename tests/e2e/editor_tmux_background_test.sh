#!/usr/bin/env bash
# In a tmux pane under TERM=xterm-256color (not tmux's own description,
# which has no back-colour erase), every cell of the editor's screen keeps a
# background colour of its own: none shows the terminal's default, not the
# ends of the title and bottom lines, not the last column.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"

# The cells (row,column) of the pane that show the default background.
default_backgrounds() {
    e2e_tmux capture-pane -p -e -N -t "$E2E_TARGET" | head -n 25 | awk '
    BEGIN { bg = -1 }
    {
        line = $0; column = 0
        while (length(line) > 0) {
            if (match(line, /^\033\[[0-9;]*m/)) {
                n = split(substr(line, 3, RLENGTH - 3), p, ";")
                if (n == 0) bg = -1
                for (i = 1; i <= n; i++) {
                    v = p[i] + 0
                    if (v == 0 || v == 49) bg = -1
                    else if (v == 48) { bg = p[i + 2]; i += 2 }
                    else if (v == 38) i += 2
                    else if (v >= 40 && v <= 47) bg = v - 40
                }
                line = substr(line, RLENGTH + 1)
                continue
            }
            if (substr(line, 1, 1) == "\033") { line = substr(line, 2); continue }
            if (bg == -1) printf "%d,%d ", NR - 1, column
            column++
            line = substr(line, 2)
        }
        for (; column < 80; column++) printf "%d,%d ", NR - 1, column
    }'
}

check() {
    sleep 0.3
    local lost
    lost=$(default_backgrounds)
    [ -z "$lost" ] || e2e_fail "$1: cells without their background: $lost"
}

e2e_start "\"\$HKF_BINARY_DIR/hkfedit\" palox demo"
e2e_wait_for "Title line"
check "element list"
e2e_keys Down Enter
e2e_wait_for "┤Title line├"
check "title line colours"
e2e_keys Escape Right
check "settings"
e2e_pass
