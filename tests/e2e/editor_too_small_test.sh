#!/usr/bin/env bash
# While the terminal is too small the editor shows a notice in place of its
# screen, and what is typed meanwhile is dropped: keys and clicks that would
# save a changed scheme and end the editor do nothing, and once the terminal
# is large enough again the screen is exactly as it was.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"
mouse() { e2e_hex $(printf '%s' "$1" | od -An -tx1); }

e2e_start_noted "\"\$HKF_BINARY_DIR/hkfedit\" palox demo"
e2e_wait_for "Title line"
e2e_keys Down Enter
e2e_wait_for "┤Title line├"
e2e_keys Right Enter                        # a changed title line colour
e2e_wait_gone "┤Title line├"
sleep 0.2
before=$(e2e_screen_colours)
cursor=$(e2e_cursor)

e2e_resize 60 20
e2e_wait_for "The terminal is 60 x 20; make it at least 80 x 25."
# The road to the exit dialog and its save choice, typed blind, then clicks.
for key in Right Right Right Enter Down Enter Escape; do
    e2e_keys "$key"
    sleep 0.06
done
mouse $'\e[<0;30;10M\e[<0;30;10m'
sleep 0.06
mouse $'\e[<35;50;15M'
sleep 0.06
mouse $'\e[<2;50;15M\e[<2;50;15m'
sleep 0.5
e2e_expect_screen "make it at least 80 x 25."
[ "$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_dead}')" = 0 ] || e2e_fail "the editor has ended"
cmp -s "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF" || e2e_fail "the scheme file was written while hidden"

e2e_resize 80 25
e2e_wait_for "Title line"
sleep 0.3
[ "$(e2e_screen_colours)" = "$before" ] || e2e_fail "the screen differs from the one before shrinking"
[ "$(e2e_cursor)" = "$cursor" ] || e2e_fail "the cursor is at $(e2e_cursor), was at $cursor"

# The editor goes on from where it was: the change made before is saved.
e2e_to_exit_dialog
e2e_keys Enter
e2e_ended
cmp -s "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF" && e2e_fail "the change made before shrinking was not saved"
[ "$(cmp -l "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF" | wc -l)" = 1 ] ||
    e2e_fail "the saved scheme holds more than the one change: $(cmp -l "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF" | head)"
e2e_pass
