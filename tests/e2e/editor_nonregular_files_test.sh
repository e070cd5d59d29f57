#!/usr/bin/env bash
# A FIFO named as the catalogue or as the scheme is never waited on: as the
# catalogue it is error 0001 before the terminal is taken, and standard
# error says why; as the scheme the editor starts from its built-in values,
# says why it could not read it, and a save onto it fails, saying why. Each
# run is under a time limit.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
mkfifo "$E2E_DIR/fifo.TEX" "$E2E_DIR/fifo.HKF"

e2e_start_noted "timeout --foreground -s KILL 5 \"\$HKF_BINARY_DIR/hkfedit\" fifo > catalogue-out.txt 2> catalogue-err.txt"
e2e_ended 8
[ "$(cat "$E2E_DIR/catalogue-out.txt")" = 0001 ] ||
    e2e_fail "with a FIFO as the catalogue hkfedit printed $(cat -v "$E2E_DIR/catalogue-out.txt")"
[ "$(cat "$E2E_DIR/catalogue-err.txt")" = "hkfedit: fifo.TEX: cannot open the text catalogue: not a regular file (a FIFO)" ] ||
    e2e_fail "with a FIFO as the catalogue hkfedit said $(cat -v "$E2E_DIR/catalogue-err.txt")"
rm "$E2E_DIR/catalogue-out.txt" "$E2E_DIR/catalogue-err.txt"

e2e_tmux kill-session -t e2e
e2e_start_noted "timeout --foreground -s KILL 20 \"\$HKF_BINARY_DIR/hkfedit\" palox fifo"
e2e_wait_for "The scheme file could not be read: not a regular file (a FIFO)"
e2e_to_exit_dialog
e2e_keys Enter
e2e_wait_for "Not saved; nothing on disk is lost: not a regular file (a FIFO)"
e2e_keys Enter
e2e_wait_for "Save and exit"
e2e_keys Down Enter
e2e_ended
[ -p "$E2E_DIR/fifo.HKF" ] || e2e_fail "the scheme FIFO was replaced"
[ -z "$(ls -A "$E2E_DIR" | grep -v -e '^palox.TEX$' -e '^fifo.TEX$' -e '^fifo.HKF$' -e '^.status$')" ] ||
    e2e_fail "files were left: $(ls -A "$E2E_DIR")"

e2e_pass "catalogue FIFO gives 0001, scheme FIFO starts from the built-in values and is not saved over"
