#!/usr/bin/env bash
# The keep-screen flag "@": the last screen stays in the terminal after the
# editor ends, and the settings screen shows its short form; the shell's
# prompt then takes the row below it, or its last row where the terminal is
# 25 rows high. Without it the terminal shows again what it showed before,
# or, without an alternate screen, is cleared in its own colours.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"

# new_shell [COLSxROWS]: a fresh shell in a pane of that size, on a cleared screen.
new_shell() {
    e2e_tmux kill-server >/dev/null 2>&1 || true
    while e2e_tmux has-session 2>/dev/null; do sleep 0.05; done
    sleep 0.2
    e2e_start_shell -s "${1:-80x25}"
    e2e_type "clear"
    e2e_wait_row 1 '$'
}

# to_exit_dialog FLAG: from the editor's first screen to the exit dialog's
# second choice; on the settings screen checks the short form with the flag.
to_exit_dialog() {
    e2e_wait_for "Title line"
    e2e_keys Right
    e2e_wait_for "Show key line"
    if [ -n "$1" ]; then
        e2e_screen | e2e_grep -qF "Lines per page" && e2e_fail "the short form shows the numbers"
    else
        e2e_expect_screen "Lines per page"
    fi
    e2e_keys Right
    e2e_wait_for "Separator between keys"
    e2e_keys Right
    e2e_wait_for "Save and exit"
    e2e_keys Down
    sleep 0.3
}

# kept ROWS KEPT TOP [TERM]: in a pane of 80 x ROWS the editor runs with "@"
# from the pane's second row and leaves without saving; afterwards the pane
# shows the editor's last screen (its menu line, not the dialog) from row
# TOP, KEPT rows of it, and the shell's prompt on the row below them.
kept() {
    local rows=$1 keep=$2 top=$3 term=${4:-xterm-256color}
    new_shell "80x$rows"
    e2e_type "TERM=$term \"\$HKF_BINARY_DIR/hkfedit\" palox demo @"
    to_exit_dialog @
    local title frame
    title=$(e2e_row 1)
    frame=$(e2e_row 24)
    e2e_keys Enter
    e2e_wait_row $((top + keep)) '$'
    local what="$term, $rows rows"
    [ "$(e2e_row "$top")" = "$title" ] || e2e_fail "$what: row $top is not the last screen's first"
    e2e_row $((top + 2)) | grep -qF "Screen colours      Settings            Key line            Exit" ||
        e2e_fail "$what: no menu line on row $((top + 2))"
    [ "$(e2e_row $((top + 23)))" = "$frame" ] || e2e_fail "$what: row $((top + 23)) is not the last screen's 24th"
    if [ "$keep" = 25 ]; then
        e2e_row $((top + 24)) | grep -qF "Left/Right Other menu" || e2e_fail "$what: the bottom line is not kept"
    fi
    cmp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF" || e2e_fail "leaving without saving changed the scheme"
}

e2e_start_shell
e2e_type "echo marker-\$((6 * 7))"
e2e_wait_for "marker-42"
e2e_type "\"\$HKF_BINARY_DIR/hkfedit\" palox demo; echo ended-\$?"
to_exit_dialog ""
e2e_keys Enter
e2e_wait_for "ended-0"
e2e_expect_screen "marker-42"
e2e_screen | e2e_grep -qF "Screen colours" && e2e_fail "the editor's screen stayed without the flag"

# The image follows the command's line; in 25 rows the prompt takes the last.
kept 25 24 1
kept 30 25 2
# Without an alternate screen (TERM=linux) the image is drawn over itself.
kept 25 24 1 linux
kept 30 25 1 linux

# Without the flag and without an alternate screen the terminal is cleared
# in its own colours, not painted in the editor's.
new_shell
e2e_type "TERM=linux \"\$HKF_BINARY_DIR/hkfedit\" palox demo; echo ended-\$?"
to_exit_dialog ""
e2e_keys Enter
e2e_wait_row 1 'ended-0'
e2e_screen_colours | grep -q $'\e\\[[0-9;]*m' && e2e_fail "the cleared screen has colours:
$(e2e_screen_colours | cat -v | head -5)"

e2e_pass "screen kept with @, given back without it"
