#!/usr/bin/env bash
# A scheme that exists but that the user may not read (mode 200, the editor
# run as an unprivileged user): the editor says so with the cause at start;
# the first save writes nothing and says why, the second overwrites it. A
# scheme that does not exist starts from the built-in values in silence.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
user=65534
chmod 755 "$E2E_DIR"
mkdir "$E2E_DIR/work"
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/work/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/work/demo.HKF"
chmod 644 "$E2E_DIR/work/palox.TEX"
chmod 200 "$E2E_DIR/work/demo.HKF"
chown -R "$user:$user" "$E2E_DIR/work"
editor() {
    e2e_start_noted "cd work && setpriv --reuid=$user --regid=$user --clear-groups \"\$HKF_BINARY_DIR/hkfedit\" palox $1"
}

editor demo
e2e_wait_for "The scheme file could not be read: Permission denied"
e2e_to_exit_dialog
e2e_keys Enter
e2e_wait_for "The scheme file was never read; save again to overwrite it."
e2e_wait_gone "Save and exit"
cmp -s "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/work/demo.HKF" || e2e_fail "the first save wrote over the unread scheme"
e2e_keys Enter
e2e_wait_for "Save and exit"
e2e_keys Enter
e2e_ended
read -r size mode < <(stat -c '%s %a' "$E2E_DIR/work/demo.HKF")
[ "$size $mode" = "1326 200" ] || e2e_fail "after the second save: $size bytes, mode $mode"
! cmp -s "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/work/demo.HKF" || e2e_fail "the second save did not overwrite"
[ -z "$(ls -A "$E2E_DIR/work" | grep -v -e '^palox.TEX$' -e '^demo.HKF$')" ] || e2e_fail "files left: $(ls -A "$E2E_DIR/work")"

# A new name: nothing to tell, saved at the first try.
e2e_tmux kill-server
editor fresh
e2e_wait_for "Title line"
e2e_to_exit_dialog
e2e_keys Enter
e2e_ended
[ "$(stat -c %s "$E2E_DIR/work/fresh.HKF")" = 1326 ] || e2e_fail "the new scheme was not saved at once"

e2e_pass "unread scheme told with its cause, the first save held, the second saved"
