#!/usr/bin/env bash
# A scheme cut short by an interrupted save, with the whole copy beside it:
# the editor says so at start and names the copy; leaving without saving
# removes nothing, and saving makes the scheme whole (under both names of a
# hard-linked scheme) while the copy, which holds something else, stays.
# Once with a hard-linked scheme emptied, once with a single-link scheme
# cut to 600 bytes.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
files() { (cd "$E2E_DIR" && ls -A | grep -v -e '^\.status$' -e '^palox.TEX$' | tr '\n' ' '); }

round() {
    local size=$1 links=$2
    rm -f "$E2E_DIR"/*.HKF "$E2E_DIR"/.demo.HKF.hkf-*
    cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/.demo.HKF.hkf-Rc0001"
    head -c "$size" "$HKF_BINARY_DIR/demo.hkf" > "$E2E_DIR/demo.HKF"
    [ "$links" = 1 ] || ln "$E2E_DIR/demo.HKF" "$E2E_DIR/other.HKF"
    local before
    before=$(files)

    e2e_start_noted "\"\$HKF_BINARY_DIR/hkfedit\" palox demo"
    e2e_wait_for "Scheme file incomplete; a whole copy lies beside it: .demo.HKF.hkf-Rc0001"
    e2e_to_exit_dialog
    e2e_keys Down Enter  # leave without saving
    e2e_ended
    [ "$(files)" = "$before" ] || e2e_fail "$links links: files changed without a save: $(files)"
    [ "$(stat -c %s "$E2E_DIR/demo.HKF")" = "$size" ] || e2e_fail "$links links: the scheme was written without a save"
    cmp -s "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/.demo.HKF.hkf-Rc0001" || e2e_fail "$links links: the copy changed"

    e2e_tmux kill-server
    e2e_start_noted "\"\$HKF_BINARY_DIR/hkfedit\" palox demo"
    e2e_wait_for "Scheme file incomplete"
    e2e_to_exit_dialog
    e2e_keys Enter  # save and exit
    e2e_ended
    read -r size_after links_after < <(stat -c '%s %h' "$E2E_DIR/demo.HKF")
    [ "$size_after $links_after" = "1326 $links" ] || e2e_fail "after the save: $size_after bytes, $links_after links"
    if [ "$links" = 2 ]; then
        [ "$(stat -c %i "$E2E_DIR/demo.HKF")" = "$(stat -c %i "$E2E_DIR/other.HKF")" ] ||
            e2e_fail "the hard links came apart"
    fi
    cmp -s "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/.demo.HKF.hkf-Rc0001" ||
        e2e_fail "$links links: the copy was removed or changed"
    [ "$(files)" = "$before" ] || e2e_fail "$links links: files after the save: $(files)"
    e2e_tmux kill-server
}

round 0 2
round 600 1
e2e_pass "told at start, nothing removed, the save made the scheme whole and kept the copy, whatever the links"
