#!/usr/bin/env bash
# In a real xterm under Xvfb, every cell of the editor's screen is what
# hkftool show draws after the same keys: glyph, colours and attributes
# (blanks by background only: xterm keeps no foreground for erased cells).
# xterm prints its own screen (print-immediate, with colours as SGR) and
# dumps it as SVG (dump-svg, for the backgrounds of the erased cells the
# print leaves out), both on a key of its own. Under TERM=xterm-256color the
# element list, the statement list after one bar move, a colour table after
# two moves and the settings; under TERM=xterm (eight colours, bright as
# bold) the element list and the colour table after Space Space; with
# ambiguous characters wide (-cjk_width) the editor draws ASCII stand-ins,
# and every row has its 80 cells in the right colours. Needs Xvfb, xterm and
# xdotool (.ci/run installs them) and fails without them.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cells.sh"
e2e_need hkfedit hkftool hkf_cells
for tool in Xvfb xterm xdotool; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (.ci/run installs it)"
done
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
xterm_pid=""
x_cleanup() {
    [ -z "$xterm_pid" ] || kill "$xterm_pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    e2e_cleanup
}
trap x_cleanup EXIT
read -r -t 10 number <&"$display_fd" || e2e_fail "Xvfb did not start"
export DISPLAY=":$number"

# start TERM [XTERM OPTION...]: the editor on a fresh demo.HKF in a new
# xterm of 80 x 25 whose F12 prints the screen and dumps it as SVG.
window=""
start() {
    local term=$1
    shift
    stop
    cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"
    rm -f "$E2E_DIR"/print* "$E2E_DIR"/*.svg
    (cd "$E2E_DIR" && exec xterm -name hkfcells -geometry 80x25 "$@" \
        -xrm 'hkfcells*VT100.translations: #override <Key>F12: print-immediate() dump-svg()' \
        -xrm "hkfcells*printFileImmediate: $E2E_DIR/print" -xrm 'hkfcells*printModeImmediate: 2' \
        -e env TERM="$term" "$HKF_BINARY_DIR/hkfedit" palox demo >/dev/null 2>&1) &
    xterm_pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --classname hkfcells | sed -n 1p) ||
        e2e_fail "no xterm window"
    for _ in $(seq 20); do xdotool windowfocus --sync "$window" 2>/dev/null && break; sleep 0.2; done
    typed=""
}
stop() {
    [ -n "$xterm_pid" ] || return 0
    kill "$xterm_pid" 2>/dev/null || true
    wait "$xterm_pid" 2>/dev/null || true
    xterm_pid=""
}

# The xterm's cells, from one print and one SVG dump.
xterm_cells() {
    local print svg
    rm -f "$E2E_DIR"/print* "$E2E_DIR"/*.svg
    xdotool key --window "$window" F12
    for _ in $(seq 50); do
        print=$(ls "$E2E_DIR"/print* 2>/dev/null | sed -n 1p)
        svg=$(ls "$E2E_DIR"/*.svg 2>/dev/null | sed -n 1p)
        if [ -n "$print" ] && [ -n "$svg" ] && [ "$(wc -l <"$print")" -ge 25 ] &&
            tail -c 16 "$svg" | e2e_grep -q '</svg>'; then
            "$HKF_BINARY_DIR/hkf_cells" xterm "$depth" "$svg" <"$print"
            return 0
        fi
        sleep 0.05
    done
    e2e_fail "xterm did not print its screen"
}
cells_screen=xterm_cells
cells_show_options=blanks

# xdotool's names for hkftool's keys.
xdotool_key() {
    case $1 in
    Enter) echo Return ;;
    Space) echo space ;;
    *) echo "$1" ;;
    esac
}

# step STATE KEY...: types the keys and compares every cell with hkftool
# show after all keys so far.
step() {
    local state=$1 key
    shift
    for key in "$@"; do
        xdotool key --window "$window" "$(xdotool_key "$key")"
        typed+="${typed:+ }$key"
        sleep 0.1
    done
    cells_expect "$depth" "$TERM_NAME: $state" "$E2E_DIR/demo.HKF" "$typed"
}

depth=256 TERM_NAME=xterm-256color
start xterm-256color
step "element list"
step "colour table after two moves" Down Enter Right Down
step "statement list after one bar move" Escape Down Down Down Down Down Down Down Down Enter Down
step "settings" Escape Escape Right

depth=8 TERM_NAME=xterm
start xterm
step "element list"
step "colour table after Space Space" Down Enter Space Space

# Ambiguous characters wide: ASCII stand-ins, so the glyphs differ, but
# every row has its 80 cells in the colours of hkftool show.
glyphs_masked() { awk -F '\t' -v OFS='\t' '$3 != " " { $3 = "*" } 1'; }
depth=256 TERM_NAME="xterm-256color -cjk_width"
start xterm-256color -cjk_width
cells_filter=glyphs_masked
step "element list"
step "colour table after two moves" Down Enter Right Down
cells_filter=cat
corner=$(xterm_cells | awk -F '\t' '$1 == 1 && $2 == 0 { print $3 }')
[ "$corner" = + ] || e2e_fail "xterm -cjk_width: the frame's corner is \"$corner\", not the stand-in \"+\""
stop
e2e_pass
