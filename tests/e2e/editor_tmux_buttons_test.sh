#!/usr/bin/env bash
# Both buttons under tmux: the outer terminal reports two presses and two
# releases, but tmux passes on only the first press and the first release.
# Never Space: with the left button pressed first and let go first they
# are one Enter; let go in the other order, the left button stays held for
# the editor until its next release, and that click is one Enter. The
# reports go to a tmux of its own, as an outer xterm sends them.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"
inner=(tmux -L "hkf-inner-$$-$RANDOM" -f /dev/null)
inner_cleanup() { "${inner[@]}" kill-server >/dev/null 2>&1 || true; e2e_cleanup; }
trap inner_cleanup EXIT
# One report at a time, as a hand makes them.
reports() {
    local report
    for report in "$@"; do
        e2e_hex $(printf '%s' "$report" | od -An -tx1)
        sleep 0.15
    done
}
at="10;7"   # a cell of the colour table
left_down=$'\e[<0;'$at'M' right_down=$'\e[<2;'$at'M' left_up=$'\e[<0;'$at'm' right_up=$'\e[<2;'$at'm'

# The title line's colour table, open in the editor inside the inner tmux.
table() {
    "${inner[@]}" kill-server >/dev/null 2>&1 || true
    e2e_tmux kill-server >/dev/null 2>&1 && sleep 0.3
    e2e_start "exec ${inner[*]} new-session '\"\$HKF_BINARY_DIR/hkfedit\" palox demo' \; \
        set-option status off \; set-option escape-time 0"
    e2e_wait_for "Title line"
    e2e_keys Down Enter
    e2e_wait_for "┤Title line├"
}
# Space would set the blink flag of the table's colours.
no_space() {
    e2e_screen_colours | grep -qF $'\e[5m' && e2e_fail "$1: the buttons acted as Space"
    return 0
}
# One Enter closed the table; a second would open it again from the list.
one_enter() {
    e2e_wait_gone "┤Title line├"
    sleep 0.5
    e2e_screen | grep -qF "┤Title line├" && e2e_fail "$1: more than one Enter"
    e2e_expect_screen "Desktop frame"
}

table
reports "$left_down" "$right_down" "$left_up" "$right_up"
one_enter "left let go first"

table
reports "$left_down" "$right_down" "$right_up" "$left_up"
sleep 0.5
e2e_expect_screen "┤Title line├"
no_space "right let go first"
reports "$left_down" "$left_up"
one_enter "right let go first, then a click"
e2e_pass
