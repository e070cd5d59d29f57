#!/usr/bin/env bash
# Clicks whose press and release reach the editor together, as from a fast
# hand, a remote terminal or pasted reports: each acts once. One click opens
# an element screen, two in one burst open the colour table behind it.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"
# One send-keys: the terminal writes the reports at once.
mouse() { e2e_hex $(printf '%s' "$1" | od -An -tx1); }
left=$'\e[<0;40;12M\e[<0;40;12m'
right=$'\e[<2;40;12M\e[<2;40;12m'

e2e_start_noted "\"\$HKF_BINARY_DIR/hkfedit\" palox demo"
e2e_wait_for "Title line"

mouse "$left"                                 # Enter: the desktop frame's screen
e2e_wait_for "Back to the list"
sleep 0.3
e2e_expect_screen "Back to the list"
e2e_screen | e2e_grep -qF "┤Desktop frame├" && e2e_fail "one click acted twice"

mouse "$right"                                # Esc: back to the list
e2e_wait_gone "Back to the list"
e2e_wait_for "Title line"

mouse "$left$left"                            # Enter, Enter: the colour table
e2e_wait_for "┤Desktop frame├"
sleep 0.3
e2e_expect_screen "┤Desktop frame├"           # a third Enter would have closed it

mouse "$right$right"                          # Esc, Esc: back to the list
e2e_wait_gone "┤Desktop frame├"
e2e_wait_gone "Back to the list"
e2e_wait_for "Title line"

e2e_to_exit_dialog
e2e_keys Down Enter
e2e_ended
cmp -s "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF" || e2e_fail "the scheme file was written"
e2e_pass
