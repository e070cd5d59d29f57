#!/usr/bin/env bash
# Every signal that ends the editor from outside gives the terminal back
# first: the tty modes are the shell's again (stty shows line editing, echo
# and signal keys on), the alternate screen is left, mouse reports and
# keypad modes are off, and the editor ends by that same signal, so the
# shell sees 128 + its number. A signal ignored by whoever started the
# editor stays ignored.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"

# editor_pid: the hkfedit process under the pane (empty until it runs).
editor_pid() {
    local pending=("$(e2e_pane_pid)") pid child
    while [ "${#pending[@]}" -gt 0 ]; do
        pid=${pending[0]}
        pending=("${pending[@]:1}")
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = hkfedit ] && { echo "$pid"; return 0; }
        for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do pending+=("$child"); done
    done
}

# The pane's terminal modes: alternate screen, the four mouse modes, the
# two keypad modes. (A dead pane hides the cursor: that is tmux's doing.)
modes() {
    e2e_tmux display-message -p -t "$E2E_TARGET" \
        '#{alternate_on}#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{keypad_cursor_flag}#{keypad_flag}'
}

# What the pane shows, with the lines scrolled off (a dead pane scrolls
# one line for its notice).
output() { e2e_tmux capture-pane -p -S - -t "$E2E_TARGET"; }

# has_mode WORD: the output of stty -a lists WORD as on (not "-WORD").
has_mode() { output | e2e_grep -qE "(^| )$1( |\$)"; }

for signal in TERM HUP INT QUIT USR1 USR2 PIPE ALRM BUS; do
    e2e_tmux kill-session -t e2e >/dev/null 2>&1 || true
    e2e_start "sh -c '\"\$HKF_BINARY_DIR/hkfedit\" palox demo; echo status=\$?; stty -a'"
    e2e_wait_for "Title line"
    [[ "$(modes)" = 11* ]] || e2e_fail "$signal: the editor has not taken the terminal (modes $(modes))"
    pid=$(editor_pid)
    [ -n "$pid" ] || e2e_fail "$signal: no hkfedit process under the pane"
    kill -s "$signal" "$pid"
    e2e_wait_exit >/dev/null
    want=$((128 + $(kill -l "$signal")))
    [ "$(modes)" = 0000000 ] || e2e_fail "$signal: the terminal modes are not given back (modes $(modes))"
    for mode in icanon echo isig; do
        has_mode "$mode" || e2e_fail "$signal: stty does not show $mode"
    done
    output | e2e_grep -qx "status=$want" || e2e_fail "$signal: the editor did not end with status $want"
done

# A signal ignored by whoever started the editor stays ignored.
e2e_tmux kill-session -t e2e >/dev/null 2>&1 || true
e2e_start "sh -c 'trap \"\" USR1; \"\$HKF_BINARY_DIR/hkfedit\" palox demo; echo status=\$?'"
e2e_wait_for "Title line"
pid=$(editor_pid)
kill -s USR1 "$pid"
sleep 0.3
[ "$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_dead}')" = 0 ] || e2e_fail "an ignored USR1 ended the editor"
[[ "$(modes)" = 11* ]] || e2e_fail "an ignored USR1 gave the terminal back (modes $(modes))"
kill -s TERM "$pid"
e2e_wait_exit >/dev/null
output | e2e_grep -qx "status=143" || e2e_fail "TERM after an ignored USR1 did not end the editor with 143"

e2e_pass "TERM HUP INT QUIT USR1 USR2 PIPE ALRM BUS give the terminal back and end with 128 + the signal"
