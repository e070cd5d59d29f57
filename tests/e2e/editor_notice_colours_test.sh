#!/usr/bin/env bash
# The "terminal too small" notice is readable with 8-colour descriptions
# (where the editor's own colour 0 is black on black) and with those that
# repeat glyphs (whose start-up probe leaves glyphs on the first line): it
# starts at the first column, and its colours are not black on black.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"
notice="The terminal is 60 x 20; make it at least 80 x 25."

for term in xterm screen linux xterm-256color; do
    e2e_tmux kill-server >/dev/null 2>&1 && sleep 0.3
    e2e_start -s 60x20 "TERM=$term \"\$HKF_BINARY_DIR/hkfedit\" palox demo"
    e2e_wait_for "make it at least"
    sleep 0.3
    [ "$(e2e_row 1)" = "$notice" ] || e2e_fail "TERM=$term: the first line is \"$(e2e_row 1)\""
    e2e_screen | sed 1d | e2e_grep -q '[^ ]' && e2e_fail "TERM=$term: more than the notice on the screen"
    # The colours set before the notice's text, as tmux reports them.
    before=$(e2e_screen_colours | sed -n 1p)
    before=${before%%The terminal*}
    params=$(printf '%s' "$before" | { grep -o '\[[0-9;]*m' || true; } | tr -d '[m' | tr ';' '\n')
    if grep -qx 30 <<<"$params" && grep -qx 40 <<<"$params"; then
        e2e_fail "TERM=$term: the notice is black on black ($(printf '%s' "$before" | cat -v))"
    fi
done
e2e_pass
