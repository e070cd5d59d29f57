#!/usr/bin/env bash
# Blinking cells (the colour table with its blink flag on, Space) by
# HKFEDIT_BLINK: the terminal's blink; emulated, the cells change about
# twice a second, and once nothing blinks the editor sleeps again; bright,
# a bright background and no blink. kitty's description has no blink
# string: there the terminal's blink is emulated.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"
cells=6   # the colour table's first row of cells: background black

# blinking MODE [TERM]: the editor with HKFEDIT_BLINK=MODE, the title line's
# colour table open with its blink flag on.
blinking() {
    e2e_tmux kill-server >/dev/null 2>&1 && sleep 0.3
    e2e_start "exec env HKFEDIT_BLINK=$1 TERM=${2:-xterm-256color} \"\$HKF_BINARY_DIR/hkfedit\" palox demo"
    e2e_wait_for "Title line"
    e2e_keys Down Enter
    e2e_wait_for "┤Title line├"
    e2e_keys Space
    sleep 0.5
}
row_colours() { e2e_screen_colours | sed -n "${cells}p"; }
switches() { grep -E '^(non)?voluntary_ctxt_switches' "/proc/$1/status" | awk '{s += $2} END {print s}'; }
# changes SECONDS: how often the screen's text changed, sampled every 50 ms.
changes() {
    local count=0 last now end=$((SECONDS + $1))
    last=$(e2e_screen)
    while [ "$SECONDS" -lt "$end" ]; do
        sleep 0.05
        now=$(e2e_screen)
        [ "$now" = "$last" ] || count=$((count + 1))
        last=$now
    done
    echo "$count"
}

blinking terminal
row_colours | e2e_grep -qF $'\e[5m' || e2e_fail "terminal: no blink on the colour table's cells"

blinking bright
row=$(row_colours)
[[ $row == *$'\e[5m'* ]] && e2e_fail "bright: the cells still blink"
[[ $row == *$'\e[48;5;240m'* ]] || e2e_fail "bright: no dark grey (bright black) background in $(printf '%s' "$row" | cat -v)"

blinking emulate
row_colours | e2e_grep -qF $'\e[5m' && e2e_fail "emulate: the terminal is asked to blink"
count=$(changes 3)
[ "$count" -ge 4 ] && [ "$count" -le 8 ] || e2e_fail "emulate: the screen changed $count times in 3 s"
e2e_keys Space   # blink flag off: nothing blinks
sleep 1
pid=$(e2e_pane_pid)
before=$(switches "$pid")
[ "$(changes 2)" = 0 ] || e2e_fail "emulate: the screen changes without blinking cells"
after=$(switches "$pid")
[ $((after - before)) -eq 0 ] || e2e_fail "emulate: woke up $((after - before)) times in 2 s without blinking cells"
infocmp xterm-kitty >/dev/null || e2e_fail "no xterm-kitty description (package kitty-terminfo)"
infocmp -1 xterm-kitty | grep -q '^	blink=' && e2e_fail "xterm-kitty has a blink string now: test another description"
blinking terminal xterm-kitty
row_colours | grep -qF $'\e[5m' && e2e_fail "kitty, terminal: the terminal is asked to blink"
kitty=$(changes 3)
[ "$kitty" -ge 4 ] && [ "$kitty" -le 8 ] || e2e_fail "kitty, terminal: the screen changed $kitty times in 3 s"
e2e_pass "emulated blink: $count changes in 3 s, under xterm-kitty $kitty"
