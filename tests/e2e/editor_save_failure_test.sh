#!/usr/bin/env bash
# A scheme that cannot be written (its directory does not exist): the editor
# says so, stays open on the exit item, and a later try succeeds.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"

editor() { e2e_start_noted "\"\$HKF_BINARY_DIR/hkfedit\" $1"; }

editor "palox nodir/demo"
e2e_wait_for "Title line"
e2e_to_exit_dialog
e2e_keys Enter
e2e_wait_for "Not saved; nothing on disk is lost: No such file or directory"
e2e_wait_gone "Save and exit"
sleep 0.3
[ "$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_dead}')" = 0 ] || e2e_fail "the editor ended after a failed save"
[ ! -e "$E2E_DIR/nodir" ] || e2e_fail "the failed save created something"
[ -z "$(ls -A "$E2E_DIR" | grep -v '^palox.TEX$')" ] || e2e_fail "the failed save left files: $(ls -A "$E2E_DIR")"

# The bar is still on the exit item: Enter opens the dialog again.
mkdir "$E2E_DIR/nodir"
e2e_keys Enter
e2e_wait_for "Save and exit"
e2e_keys Enter
e2e_ended
size=$(stat -c %s "$E2E_DIR/nodir/demo.HKF" 2>/dev/null || echo none)
[ "$size" = 1326 ] || e2e_fail "the second try wrote no scheme (size $size)"

e2e_pass "failed save reported, program kept open, second try saved"
