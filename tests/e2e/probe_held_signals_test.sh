#!/usr/bin/env bash
# A signal that comes while the ending signals are held off (as during a
# save) waits; once they are released it ends the program by that signal,
# with the terminal given back as after any other SIGTERM or SIGHUP.
source "$(dirname "$0")/lib.sh"
e2e_need hkf_probe
e2e_start_shell
shell=$(e2e_pane_pid)

run=0
for signal in TERM HUP; do
    run=$((run + 1))
    e2e_type "clear; echo earlier-line-$run; ($HKF_BINARY_DIR/hkf_probe; echo \"probe-ended-\$?\")"
    e2e_wait_for "HKF PROBE"
    subshell=$(cat "/proc/$shell/task/$shell/children"); subshell=${subshell// /}
    pid=$(cat "/proc/$subshell/task/$subshell/children"); pid=${pid// /}
    e2e_literal H  # holds for 1.5 s
    for _ in $(seq 100); do grep -q '^SigBlk:.*[1-9a-f]' "/proc/$pid/status" && break; sleep 0.01; done
    grep -q '^SigBlk:.*[1-9a-f]' "/proc/$pid/status" || e2e_fail "the probe holds no signals"
    kill -s $signal $pid
    sleep 0.5
    [ -d "/proc/$pid" ] || e2e_fail "SIG$signal was not held off"
    [ "$(e2e_alternate_on)" = 1 ] || e2e_fail "the terminal was given back while the signal was held"
    e2e_wait_for "probe-ended-$((128 + $(kill -l $signal)))"
    e2e_expect_screen "earlier-line-$run"
    [ "$(e2e_alternate_on)" = 0 ] || e2e_fail "the alternate screen is still on"
    flags=$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{mouse_any_flag}#{mouse_sgr_flag}#{cursor_flag}')
    [ "$flags" = 001 ] || e2e_fail "mouse reports or cursor not given back (flags $flags)"
    e2e_type "echo typed-$run"
    e2e_wait_for "typed-$run"
done
e2e_pass "held TERM and HUP end the program after the release, terminal given back"
