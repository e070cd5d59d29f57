#!/usr/bin/env bash
# The keep-screen flag "@": the last screen stays in the terminal after the
# editor ends, and the settings screen shows its short form. Without it the
# terminal shows again what it showed before.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"

# run FLAG: runs the editor from the shell and leaves it without saving;
# on the settings screen checks that the short form shows with the flag.
run() {
    e2e_type "\"\$HKF_BINARY_DIR/hkfedit\" palox demo $1; echo ended-\$?"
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
    e2e_keys Down Enter
    e2e_wait_for "ended-0"
}

e2e_start_shell
e2e_type "echo marker-\$((6 * 7))"
e2e_wait_for "marker-42"
run ""
e2e_expect_screen "marker-42"
e2e_screen | e2e_grep -qF "Screen colours" && e2e_fail "the editor's screen stayed without the flag"

e2e_type "clear"
e2e_wait_gone "marker-42"
run "@"
e2e_expect_screen "Screen colours      Settings            Key line            Exit"
e2e_expect_screen "Left/Right Other menu"       # the bottom line
cmp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF" || e2e_fail "leaving without saving changed the scheme"

# Without an alternate screen (TERM=linux) the image stays where it was
# drawn: the shell's next lines come below it, none over its last line.
e2e_type "clear"
e2e_wait_gone "Show key line"
e2e_type "TERM=linux \"\$HKF_BINARY_DIR/hkfedit\" palox demo @; echo ended-\$?"
e2e_wait_for "Title line"
for screen in "Show key line" "Separator between keys" "Save and exit"; do
    e2e_keys Right
    e2e_wait_for "$screen"
done
e2e_keys Down
sleep 0.3
last=$(e2e_row 25)
e2e_keys Enter
e2e_wait_for "ended-0"
after=$(e2e_screen | grep -n -x -F -e "$last" -e "ended-0" | cut -d: -f1 | tr '\n' ' ')
lines=($after)
[ "${#lines[@]}" = 2 ] && [ "${lines[1]}" = $((lines[0] + 1)) ] ||
    e2e_fail "the image's last line \"$last\" is not whole just above the shell's output (lines $after)"

e2e_pass "screen kept with @, given back without it"
