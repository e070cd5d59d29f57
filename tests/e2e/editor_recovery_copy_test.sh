#!/usr/bin/env bash
# A hard-linked scheme emptied by an interrupted save, with the whole copy
# beside it: the editor says so at start and names the copy; leaving without
# saving removes nothing, and saving makes the scheme whole under both names
# while the copy, which holds something else, stays.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/.demo.HKF.hkf-Rc0001"
: > "$E2E_DIR/demo.HKF"
ln "$E2E_DIR/demo.HKF" "$E2E_DIR/other.HKF"
files() { (cd "$E2E_DIR" && ls -A | grep -v '^\.status$' | tr '\n' ' '); }
before=$(files)

e2e_start_noted "\"\$HKF_BINARY_DIR/hkfedit\" palox demo"
e2e_wait_for "Scheme file incomplete; a whole copy lies beside it: .demo.HKF.hkf-Rc0001"
e2e_to_exit_dialog
e2e_keys Down Enter  # leave without saving
e2e_ended
[ "$(files)" = "$before" ] || e2e_fail "files changed without a save: $(files)"
[ ! -s "$E2E_DIR/demo.HKF" ] || e2e_fail "the scheme was written without a save"
cmp -s "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/.demo.HKF.hkf-Rc0001" || e2e_fail "the copy changed"

e2e_tmux kill-server
e2e_start_noted "\"\$HKF_BINARY_DIR/hkfedit\" palox demo"
e2e_wait_for "Scheme file incomplete"
e2e_to_exit_dialog
e2e_keys Enter  # save and exit
e2e_ended
read -r size links < <(stat -c '%s %h' "$E2E_DIR/demo.HKF")
[ "$size $links" = "1326 2" ] || e2e_fail "after the save: $size bytes, $links links"
[ "$(stat -c %i "$E2E_DIR/demo.HKF")" = "$(stat -c %i "$E2E_DIR/other.HKF")" ] || e2e_fail "the hard links came apart"
cmp -s "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/.demo.HKF.hkf-Rc0001" || e2e_fail "the copy was removed or changed"
[ "$(files)" = "$before" ] || e2e_fail "files after the save: $(files)"
e2e_pass "told at start, nothing removed, the save made the scheme whole and kept the copy"
