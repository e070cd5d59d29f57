#!/usr/bin/env bash
# The whole road through the editor: a title-line colour from the colour
# table, a number and a switch on the settings screen, a key line character,
# then the exit dialog. Saving writes exactly those changes; leaving without
# saving leaves the file as it was.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit hkftool
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"

editor() { e2e_start_noted "\"\$HKF_BINARY_DIR/hkfedit\" $1"; }


# road: from the start to the open exit dialog.
road() {
    editor "palox demo"
    e2e_wait_for "Title line"                   # the element list is open at once
    e2e_keys Down Enter
    e2e_wait_for "┤Title line├"                 # the colour table
    e2e_keys Right Enter                        # black on cyan -> blue on cyan
    e2e_wait_gone "┤Title line├"
    e2e_keys Right
    e2e_wait_for "[025] Lines per page"
    e2e_literal 123
    e2e_keys Enter
    e2e_wait_for "[123] Lines per page"
    e2e_keys Down Down Enter                    # the beep switch: on -> off
    e2e_wait_for "[N]  Beep on errors"
    e2e_keys Right
    e2e_wait_for "[<] Separator between keys"
    e2e_literal x
    e2e_wait_for "[x] Separator between keys"
    e2e_keys Right
    e2e_wait_for "Save and exit"
}

# Saving.
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"
road
e2e_keys Enter
e2e_ended
expected="$E2E_DIR/expected.HKF"
cp "$HKF_BINARY_DIR/demo.hkf" "$expected"
"$HKF_BINARY_DIR/hkftool" scheme set "$expected" 1.0="blue on cyan" firstNumber=123 firstSwitch=0 'characters 0=x' ||
    e2e_fail "hkftool scheme set failed"
cmp -s "$expected" "$E2E_DIR/demo.HKF" ||
    e2e_fail "the saved scheme holds other changes: $("$HKF_BINARY_DIR/hkftool" scheme diff "$expected" "$E2E_DIR/demo.HKF" --color never | head)"

# Leaving without saving.
e2e_tmux kill-server
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"
road
e2e_keys Down Enter
e2e_ended
cmp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF" || e2e_fail "leaving without saving changed the scheme"

e2e_pass "saved exactly the changes; leaving kept the file"
