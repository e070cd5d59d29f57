#!/usr/bin/env bash
# Runs the ConsoleWrites unit tests in a console: Wine's, in a tmux pane.
source "$HKF_SOURCE_DIR/tests/e2e/lib.sh"
test_program=$HKF_BINARY_DIR/tests/windows/test_windows.exe
[ -x "$test_program" ] || e2e_fail "$test_program is not built"
e2e_start_noted "WINEDEBUG=-all wine '$test_program' --gtest_filter='ConsoleWrites.*' --gtest_output=xml:result.xml"
deadline=$((SECONDS + 60))
until [ -s "$E2E_DIR/.status" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the unit test did not end within 60s"
    sleep 0.1
done
status=$(cat "$E2E_DIR/.status")
grep -qs 'tests="4"' "$E2E_DIR/result.xml" && ! grep -q '<skipped' "$E2E_DIR/result.xml" ||
    e2e_fail "the unit test did not run in the console: status $(cat "$E2E_DIR/.status")"
[ "$status" = 0 ] || e2e_fail "the unit test failed (status $status):"$'\n'"$(cat "$E2E_DIR/result.xml")"
e2e_pass "one arrow key, one write of the bar's rows; a failed write sent again; keys at a size too small dropped; a click seen as press, then release"
