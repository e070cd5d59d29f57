#!/usr/bin/env bash
# In a real xterm with its default resources (Alt sets the eighth bit), and
# in mlterm where it is installed, Alt with digits works: Alt+2 Alt+0 Alt+0 opens the statement list's width
# field, Alt+1 Alt+3 Alt+0 types "é" on the key line; afterwards the
# terminal's Alt settings (meta mode 1034, Esc prefix 1036) are as before,
# whether the Esc prefix was off or on, and after SIGTERM. Needs Xvfb, xterm, mlterm and
# xdotool (.ci/run installs them) and fails without them.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit hkftool
for tool in Xvfb xterm mlterm xdotool; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (.ci/run installs it)"
done
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
x_cleanup() { kill "$xvfb" 2>/dev/null || true; e2e_cleanup; }
trap x_cleanup EXIT
read -r -t 10 number <&"$display_fd" || e2e_fail "Xvfb did not start"
export DISPLAY=":$number"

# Inside the xterm: the two modes before and after one run of the editor.
cat > "$E2E_DIR/inside.sh" <<'INSIDE'
mode() {
    local reply
    stty raw -echo
    printf '\033[?%s$p' "$1" > /dev/tty
    IFS= read -r -t 2 -d y reply
    stty sane
    reply=${reply##*;}
    echo -n "$1=${reply%\$} "
}
[ "$2" = on ] && printf '\033[?1036h'
{ mode 1034; mode 1036; echo; } > before
"$1/hkfedit" palox demo < /dev/tty &
echo $! > pid
wait
{ mode 1034; mode 1036; echo; } > after
touch ended
INSIDE

# run on|off KEYS...: one xterm, the editor in it, KEYS typed (xdotool
# words; "wait" pauses), the editor left with saving.
run() {
    local esc=$1 id
    shift
    cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"
    rm -f "$E2E_DIR/ended" "$E2E_DIR/before"
    (cd "$E2E_DIR" && LANG=C.UTF-8 LC_ALL=C.UTF-8 $emulator -e bash inside.sh "$HKF_BINARY_DIR" "$esc" >/dev/null 2>&1 &)
    id=$(timeout 10 xdotool search --sync --onlyvisible $search | sed -n 1p) || e2e_fail "$name: no window"
    for _ in $(seq 20); do xdotool windowfocus --sync "$id" 2>/dev/null && break; sleep 0.2; done
    for _ in $(seq 100); do [ -s "$E2E_DIR/before" ] && break; sleep 0.1; done
    sleep 1   # the editor starting
    for key in "$@"; do
        case $key in
        wait) sleep 0.6 ;;
        TERM) kill -TERM "$(cat "$E2E_DIR/pid")" ;;
        *) xdotool key "$key"; sleep 0.1 ;;
        esac
    done
    for _ in $(seq 100); do [ -e "$E2E_DIR/ended" ] && break; sleep 0.1; done
    [ -e "$E2E_DIR/ended" ] || e2e_fail "$name: the editor did not end"
    [ "$(cat "$E2E_DIR/after")" = "$(cat "$E2E_DIR/before")" ] ||
        e2e_fail "$name: the modes were $(cat "$E2E_DIR/before") before, $(cat "$E2E_DIR/after") after"
    sleep 0.5
}
saved() { "$HKF_BINARY_DIR/hkftool" scheme get "$E2E_DIR/demo.HKF" "$1"; }
exit_saving=(Right wait Right wait Right wait Return)

# check NAME COMMAND SEARCH: the runs in one emulator, started with COMMAND,
# its window found with xdotool search SEARCH.
report=""
check() {
    name=$1 emulator=$2 search=$3
    # The statement list (element 9): Alt+2 0 0, a width of 12.
    run off $(printf 'Down %.0s' $(seq 9)) Return wait alt+2 alt+0 alt+0 wait BackSpace BackSpace 1 2 Return wait \
        Escape wait "${exit_saving[@]}"
    [ "$(saved columnWidth)" = 12 ] || e2e_fail "$name: the width is $(saved columnWidth), not 12"
    modes=$(cat "$E2E_DIR/before")

    # The key line: Alt+1 3 0 is é, code page 437's 82; the Esc prefix was on before.
    run on Right Right wait alt+1 alt+3 alt+0 wait Right wait Return
    [ "$(saved 'characters 0')" = 82 ] || e2e_fail "$name: the first key line character is $(saved 'characters 0'), not 82"
    run on TERM
    report+="$name: $modes / $(cat "$E2E_DIR/after"); "
}

check xterm "xterm -name hkfxterm -geometry 80x25" "--classname hkfxterm"
check mlterm "mlterm -g 80x25" "--class mlterm"
e2e_pass "modes before and after: $report"
