# The terminal is given back as it was: after a normal end, after SIGTERM,
# SIGHUP and SIGINT from outside, while stopped, and after a crash; the
# alternate screen is left, the shell's earlier lines are back, echo and
# line editing work, the mouse reports are off. Text printed before the
# terminal is taken over stays on the normal screen; with the keep flag the
# last image is printed there.
source "$(dirname "$0")/lib.sh"
e2e_need hkf_probe
e2e_start_shell
shell=$(e2e_pane_pid)

run=0
# start_probe [OPTIONS]: starts the probe from the shell; sets pid.
start_probe() {
    run=$((run + 1))
    # In a subshell: an interactive shell drops the rest of a line whose
    # command died of SIGINT.
    e2e_type "clear; echo earlier-line-$run; ($HKF_BINARY_DIR/hkf_probe $*; echo \"probe-ended-\$?\")"
    e2e_wait_for "HKF PROBE"
    [ "$(e2e_alternate_on)" = 1 ] || e2e_fail "the probe is not on the alternate screen"
    local subshell
    subshell=$(cat "/proc/$shell/task/$shell/children"); subshell=${subshell// /}
    pid=$(cat "/proc/$subshell/task/$subshell/children"); pid=${pid// /}
}

# expect_restored OUTCOME: the shell is back in its normal state.
expect_restored() {
    e2e_wait_for "probe-ended-$1"
    e2e_expect_screen "earlier-line-$run"
    [ "$(e2e_alternate_on)" = 0 ] || e2e_fail "the alternate screen is still on"
    local flags
    flags=$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{mouse_any_flag}#{mouse_sgr_flag}#{cursor_flag}')
    [ "$flags" = 001 ] || e2e_fail "mouse reports or cursor not given back (flags $flags)"
    e2e_type "echo typed-$run"
    e2e_wait_for "typed-$run"
    e2e_expect_screen "\$ echo typed-$run"
}

for signal in TERM HUP INT; do
    start_probe
    kill -s $signal $pid
    number=$(kill -l $signal)
    expect_restored $((128 + number))
done

# Stopped from outside: the terminal is the shell's until the probe continues.
start_probe
modes() { e2e_tmux display-message -p -t "$E2E_TARGET" '#{alternate_on}#{mouse_any_flag}#{mouse_sgr_flag}'; }
kill -s TSTP $pid
for _ in $(seq 100); do [ "$(modes)" = 000 ] && break; sleep 0.05; done
[ "$(modes)" = 000 ] || e2e_fail "stopped, the terminal is not given back (modes $(modes))"
kill -s CONT $pid
for _ in $(seq 100); do [ "$(modes)" = 111 ] && break; sleep 0.05; done
[ "$(modes)" = 111 ] || e2e_fail "continued, the terminal is not taken over again (modes $(modes))"
e2e_wait_for "HKF PROBE"
e2e_literal Q
expect_restored 0

start_probe
e2e_literal S  # SIGSEGV
expect_restored 139

start_probe
e2e_literal A  # SIGABRT
expect_restored 134

# Mouse reports still unread at the end never reach the shell.
start_probe
e2e_literal W  # ends half a second later
sleep 0.1
e2e_hex 1b 5b 3c 33 35 3b 34 30 3b 31 32 4d 1b 5b 3c 33 35 3b 34 31 3b 31 32 4d
expect_restored 0
if e2e_screen | e2e_grep -qF ';12'; then e2e_fail "mouse reports reached the shell"; fi

start_probe --print early-text
e2e_screen | e2e_grep -qF early-text && e2e_fail "early text on the program's screen"
e2e_literal Q
expect_restored 0
e2e_expect_screen "early-text"

start_probe --keep
e2e_literal Q
e2e_wait_for "probe-ended-0"
[ "$(e2e_alternate_on)" = 0 ] || e2e_fail "the alternate screen is still on"
kept=$(e2e_tmux capture-pane -p -e -S -40 -t "$E2E_TARGET")  # with the lines scrolled off
for want in '48;5;19m HKF PROBE' '48;5;124m☺↑↓╔═╗░▒▓█⌂♥' 'BLINK'; do
    grep -qF -- "$want" <<<"$kept" || e2e_fail "the kept image lacks \"$want\""
done
# In 25 rows the last one is the shell's.
grep -qF -- 'bottom line' <<<"$kept" && e2e_fail "the kept image's last row was written where the shell goes on"
e2e_pass
