#!/usr/bin/env bash
# TERM=xterm in a tmux pane: eight colours, bright foregrounds as bold, and
# repeats of a character (CSI n b). Every cell of the colour table, before
# and after Space Space, is what hkftool show draws after the same keys: the
# cell after a repeated run keeps its own colours.
# tmux repeats only ASCII characters, so the start-up question finds no
# repeats in a bare pane; hkf_repeat_relay stands between and writes every
# repeat out as its characters, and keeps what the editor sent.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cells.sh"
e2e_need hkfedit hkftool hkf_cells hkf_repeat_relay
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"

sent=$E2E_DIR/sent
e2e_start "env TERM=xterm \"\$HKF_BINARY_DIR/hkf_repeat_relay\" '$sent' \"\$HKF_BINARY_DIR/hkfedit\" palox demo"
e2e_wait_for "Title line"
cells_expect 8 "element list" "$E2E_DIR/demo.HKF" ""

# From here on the frames alone, after the start-up's question.
asked=$(wc -c <"$sent")
typed=""
for key in Down Enter Space Space; do
    e2e_keys "$key"
    typed+="${typed:+ }$key"
    sleep 0.1
    cells_expect 8 "after $typed" "$E2E_DIR/demo.HKF" "$typed"
done
tail -c +$((asked + 1)) "$sent" | e2e_grep -qaE $'\e\\[[0-9]+b' ||
    e2e_fail "the editor drew the colour table without repeats (CSI n b)"
e2e_pass
