# Helpers for end-to-end tests: each test drives real programs in a private
# tmux server (its own socket, no configuration file) and reads the screen
# back with capture-pane.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_start "$HKF_BINARY_DIR/hkfedit palox demo"   # 80 x 25 pane in $E2E_DIR
#   e2e_wait_for "Colours"                              # fails after a timeout
#   e2e_keys Down Enter                                 # tmux key names
#   e2e_hex 1b 5b 41                                    # raw bytes
#   e2e_screen                                          # the pane as text
#
# Everything is torn down when the script exits. Set E2E_KEEP=1 to keep the
# scratch directory, E2E_TIMEOUT to change the default wait (seconds).

set -euo pipefail
unset TMUX TMUX_PANE
export LANG=C.UTF-8 LC_ALL=C.UTF-8

E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_SOCKET="hkf-e2e-$$-${RANDOM}"
E2E_TARGET="e2e:0.0"
E2E_NAME=$(basename "${0%.sh}")
HKF_BINARY_DIR=${HKF_BINARY_DIR:-$(cd "$(dirname "$0")/../../build" 2>/dev/null && pwd || echo /nonexistent)}
HKF_SOURCE_DIR=${HKF_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/hkf-e2e-XXXXXX")

e2e_tmux() { tmux -u -L "$E2E_SOCKET" -f /dev/null "$@"; }

# e2e_grep ARGS...: grep ARGS on standard input, which is then read to its
# end: grep -q leaves at the first match, and under pipefail the writer's
# SIGPIPE would fail the pipeline.
e2e_grep() {
    local status=0
    grep "$@" || status=$?
    cat >/dev/null
    return "$status"
}

e2e_cleanup() {
    e2e_tmux kill-server >/dev/null 2>&1 || true
    if [ "${E2E_KEEP:-0}" = 1 ]; then
        echo "$E2E_NAME: scratch directory kept: $E2E_DIR" >&2
    else
        rm -rf "$E2E_DIR"
    fi
}
trap e2e_cleanup EXIT

# Prints a failure with the current pane and ends the test.
e2e_fail() {
    {
        echo "FAIL ($E2E_NAME): $*"
        if e2e_tmux has-session -t e2e >/dev/null 2>&1; then
            echo "---- screen ----"
            e2e_tmux capture-pane -p -t "$E2E_TARGET" || true
            echo "----------------"
        fi
    } >&2
    exit 1
}

e2e_pass() { echo "PASS ($E2E_NAME)${1:+: $1}"; }

# Fails unless the named built program exists.
e2e_need() {
    local program
    for program in "$@"; do
        [ -x "$HKF_BINARY_DIR/$program" ] || e2e_fail "$HKF_BINARY_DIR/$program is not built"
    done
}

# e2e_start [-s COLSxROWS] COMMAND: runs COMMAND (a shell command line) in a
# fresh pane of the given size (80x25 by default), in $E2E_DIR, with
# TERM=xterm-256color. The pane stays when the command ends, so its exit
# status can be read (e2e_wait_exit).
e2e_start() {
    local size=80x25
    if [ "${1:-}" = -s ]; then size=$2; shift 2; fi
    local cols=${size%x*} rows=${size#*x}
    e2e_tmux start-server \; \
        set-option -g exit-empty off \; \
        set-option -g default-terminal xterm-256color \; \
        set-option -g status off \; \
        set-option -g escape-time 0 \; \
        set-option -g history-limit 1000 \; \
        set-option -g remain-on-exit on \; \
        new-session -d -s e2e -x "$cols" -y "$rows" -c "$E2E_DIR" \
            -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 -e TERM=xterm-256color \
            -e "HKF_BINARY_DIR=$HKF_BINARY_DIR" -e "HKF_SOURCE_DIR=$HKF_SOURCE_DIR" \
            "$1" ||
        e2e_fail "tmux could not start: $1"
}

# e2e_start_noted COMMAND: like e2e_start, but a shell runs COMMAND and
# notes its exit status in a file for e2e_ended (tmux now and then loses the
# status of a pane).
e2e_start_noted() {
    rm -f "$E2E_DIR/.status"
    e2e_start "$1; echo \$? > '$E2E_DIR/.status'"
}

# e2e_ended [SECONDS]: waits until the command of e2e_start_noted has ended;
# fails unless its exit status was 0.
e2e_ended() {
    local limit=${1:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + limit)) status
    until [ -s "$E2E_DIR/.status" ]; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the program did not end within ${limit}s"
        sleep 0.05
    done
    status=$(cat "$E2E_DIR/.status")
    [ "$status" = 0 ] || e2e_fail "the program ended with status $status"
}

# e2e_start_shell [-s COLSxROWS]: a plain interactive shell with the prompt
# "$ "; give it commands with e2e_type.
e2e_start_shell() {
    local args=()
    if [ "${1:-}" = -s ]; then args=(-s "$2"); fi
    e2e_start "${args[@]}" "env PS1='$ ' bash --norc --noprofile -i"
    e2e_wait_for '$'
}

# e2e_type TEXT: types TEXT literally and presses Enter.
e2e_type() { e2e_tmux send-keys -t "$E2E_TARGET" -l "$1" \; send-keys -t "$E2E_TARGET" Enter; }

# e2e_keys KEY...: tmux key names (Up, F1, S-F2, C-a, M-2, Escape, Enter...).
e2e_keys() { e2e_tmux send-keys -t "$E2E_TARGET" "$@"; }

# e2e_literal TEXT: TEXT as typed characters.
e2e_literal() { e2e_tmux send-keys -t "$E2E_TARGET" -l "$1"; }

# e2e_hex BYTE...: raw bytes in hexadecimal (1b 5b 41), as the terminal
# would send them.
e2e_hex() { e2e_tmux send-keys -t "$E2E_TARGET" -H "$@"; }

# e2e_colour_sgr FG BG: the SGR sequences capture-pane -e shows for a cell
# in PC colours FG on BG (0..15, 0..7), as the build under test draws them:
# the terminal build in the 256-colour palette; the Windows build through
# the console of Wine (HKF_E2E_SCREEN=wine-console), which passes the sixteen
# console colours as the basic and bright ones and grey as the default.
e2e_colour_sgr() {
    local fg=$1 bg=$2
    local -a palette=(16 19 34 37 124 127 130 248 240 63 83 87 203 207 227 231) ansi=(0 4 2 6 1 5 3 7)
    case ${HKF_E2E_SCREEN:-terminal} in
    terminal) printf '\e[38;5;%dm\e[48;5;%dm' "${palette[fg]}" "${palette[bg]}" ;;
    wine-console)
        if [ "$fg" = 7 ] && [ "$bg" = 0 ]; then printf '\e[39m\e[49m'; return; fi
        if [ "$fg" = 7 ]; then printf '\e[39m'; else printf '\e[%dm' $((30 + ansi[fg & 7] + 60 * (fg >> 3))); fi
        printf '\e[%dm' $((40 + ansi[bg & 7])) ;;
    *) e2e_fail "HKF_E2E_SCREEN is $HKF_E2E_SCREEN: terminal or wine-console" ;;
    esac
}

# e2e_screen: the pane as plain text; e2e_screen_colours: with the SGR
# sequences of its colours and attributes.
e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_TARGET"; }
e2e_screen_colours() { e2e_tmux capture-pane -p -e -t "$E2E_TARGET"; }

# e2e_row N: line N of the pane (counted from 1), as plain text.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# e2e_wait_for TEXT [SECONDS]: waits until the pane shows TEXT (a fixed
# string) anywhere; fails with the screen after the timeout.
e2e_wait_for() {
    local text=$1 limit=${2:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + limit))
    while :; do
        if e2e_screen 2>/dev/null | e2e_grep -qF -- "$text"; then return 0; fi
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the screen did not show \"$text\" within ${limit}s"
        sleep 0.05
    done
}

# e2e_wait_gone TEXT [SECONDS]: waits until TEXT has left the pane.
e2e_wait_gone() {
    local text=$1 limit=${2:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + limit))
    while e2e_screen 2>/dev/null | e2e_grep -qF -- "$text"; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the screen still shows \"$text\" after ${limit}s"
        sleep 0.05
    done
}

# e2e_wait_row N TEXT [SECONDS]: waits until line N of the pane, with
# trailing blanks removed, is exactly TEXT.
e2e_wait_row() {
    local row=$1 text=$2 limit=${3:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + limit)) line
    while :; do
        line=$(e2e_row "$row" 2>/dev/null | sed 's/[[:space:]]*$//')
        [ "$line" = "$text" ] && return 0
        [ "$SECONDS" -lt "$deadline" ] ||
            e2e_fail "row $row is \"$line\", expected \"$text\" (waited ${limit}s)"
        sleep 0.05
    done
}

# e2e_expect_screen TEXT: fails at once unless the pane shows TEXT.
e2e_expect_screen() {
    e2e_screen | e2e_grep -qF -- "$1" || e2e_fail "the screen does not show \"$1\""
}

# e2e_pane_pid: the process id of the pane's command.
e2e_pane_pid() { e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_pid}'; }

# e2e_alternate_on: "1" while the pane's program is on the alternate screen.
e2e_alternate_on() { e2e_tmux display-message -p -t "$E2E_TARGET" '#{alternate_on}'; }

# e2e_cursor: "column row" of the pane's cursor, counted from 0.
e2e_cursor() { e2e_tmux display-message -p -t "$E2E_TARGET" '#{cursor_x} #{cursor_y}'; }

# e2e_wait_exit [SECONDS]: waits until the pane's command has ended and
# prints its exit status ("signal N" when a signal ended it, "unknown" when
# tmux did not learn it).
e2e_wait_exit() {
    local limit=${1:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + limit)) dead status signal unknown=0
    while :; do
        IFS=: read -r dead status signal < <(e2e_tmux display-message -p -t "$E2E_TARGET" \
            '#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}')
        if [ "$dead" = 1 ] && [ -n "$signal" ]; then echo "signal $signal"; return 0; fi
        if [ "$dead" = 1 ] && [ -n "$status" ]; then echo "$status"; return 0; fi
        # tmux now and then loses the status of a pane killed by a signal.
        if [ "$dead" = 1 ]; then
            ((++unknown < 20)) || { echo unknown; return 0; }
        fi
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the program did not end within ${limit}s"
        sleep 0.05
    done
}

# e2e_resize COLS ROWS: changes the pane's size (the program gets SIGWINCH).
e2e_resize() { e2e_tmux resize-window -t e2e -x "$1" -y "$2"; }

# e2e_cpu_ticks PID: user plus system CPU time of a process, in clock ticks.
e2e_cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat") || e2e_fail "process $1 is gone"
    stat=${stat##*) }   # the fields after the command name
    set -- $stat
    echo $(( ${12} + ${13} ))
}

# e2e_to_exit_dialog: from the element list over the settings and key line
# screens to the open exit dialog.
e2e_to_exit_dialog() {
    e2e_keys Right
    e2e_wait_for "Lines per page"
    e2e_keys Right
    e2e_wait_for "Separator between keys"
    e2e_keys Right
    e2e_wait_for "Save and exit"
}

# From the element list: the key line's first character made "#" (23),
# then the exit dialog's save; waits until the program has ended.
e2e_save_with_key_mark() {
    e2e_keys Right Right
    e2e_wait_for "Separator between keys"
    e2e_literal "#"
    e2e_keys Right
    e2e_wait_for "Save and exit"
    e2e_keys Enter
    e2e_ended
}
