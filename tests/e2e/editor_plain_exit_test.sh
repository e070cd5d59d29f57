#!/usr/bin/env bash
# Without an alternate screen (TERM=vt220, linux) a normal exit clears the
# screen: nothing of the editor's screen stays, nor what the shell showed
# before, and the shell goes on at the top line.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"

e2e_start_shell
for term in vt220 linux; do
    infocmp "$term" >/dev/null || e2e_fail "no $term description"
    e2e_type "clear"
    e2e_type "echo marker-\$((6 * 7))"
    e2e_wait_for "marker-42"
    e2e_type "TERM=$term \"\$HKF_BINARY_DIR/hkfedit\" palox demo; echo ended-\$?"
    e2e_wait_for "Title line"
    e2e_to_exit_dialog
    e2e_keys Down Enter # exit without saving
    e2e_wait_for "ended-0"
    sleep 0.3
    shown=$(e2e_screen | grep -n . | tr '\n' ' ')
    [ "$shown" = "1:ended-0 2:\$ " ] || e2e_fail "$term: after the exit the screen holds $shown"
done
e2e_pass
