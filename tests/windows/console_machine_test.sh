#!/usr/bin/env bash
# The console machine under Wine in tmux: one arrow key on the element list
# is one WriteConsoleOutputW of the rows that changed (counted from Wine's
# console trace), waiting costs no CPU, and Ctrl+C is a key that does
# nothing, as on Linux.
source "$HKF_SOURCE_DIR/tests/e2e/lib.sh"
e2e_need hkfedit.exe
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"
trace="$E2E_DIR/trace.log"
e2e_start_noted "WINEDEBUG=trace+console wine \"\$HKF_BINARY_DIR/hkfedit.exe\" palox demo 2>'$trace'"
e2e_wait_for "Title line"
writes() { grep -c 'WriteConsoleOutputW' "$trace" || true; }
sleep 0.5
before=$(writes)

# Idle: the editor's process sleeps on the console's input handle.
pid=$(pgrep -f -n 'hkfedit\.exe palox demo') || e2e_fail "no hkfedit.exe process"
ticks=$(e2e_cpu_ticks "$pid")
sleep 3
used=$(($(e2e_cpu_ticks "$pid") - ticks))
[ "$used" -le 1 ] || e2e_fail "used $used clock ticks of CPU time in 3 s of waiting"
[ "$(writes)" -eq "$before" ] || e2e_fail "wrote to the console while nothing happened"

e2e_keys Down
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(writes)" -gt "$before" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the arrow key wrote nothing"
    sleep 0.05
done
sleep 0.5
[ "$(writes)" -eq $((before + 1)) ] || e2e_fail "one arrow key took $(($(writes) - before)) writes"
last=$(grep 'WriteConsoleOutputW' "$trace" | tail -1)
# The whole screen would be (80,25); the bar's two rows of the list are 24 x 2.
grep -qF '(24,2)' <<<"$last" || e2e_fail "the arrow key wrote more than the two rows of the bar: $last"

# Ctrl+C is a key as on Linux, where it does nothing: the editor goes on.
e2e_keys C-c
sleep 1
[ ! -s "$E2E_DIR/.status" ] || e2e_fail "Ctrl+C ended the editor with status $(cat "$E2E_DIR/.status")"
e2e_wait_for "Title line"
e2e_to_exit_dialog
e2e_keys Down Enter # exit without saving
e2e_ended
e2e_pass "one write per arrow key, idle without CPU, Ctrl+C leaves the editor running"
