# Cell-by-cell comparison of the pane with the picture hkftool show draws
# after the same keys. Source after lib.sh; needs hkf_cells and hkftool.
#
#   cells_expect 256 "element list" demo.HKF "Down Enter"
#
# Cells are lines of hkf_cells (row, column, glyph, foreground, background,
# attributes, split by tabs). A test on another terminal sets cells_screen
# to its own reader of the screen's cells and cells_show_options to what
# hkf_cells show needs for the comparison (e.g. "blanks"); cells_filter
# names a command that both sides pass through before they are compared.
cells_screen=cells_pane
cells_show_options=""
cells_filter=cat

# cells_pane: the pane's cells.
cells_pane() {
    e2e_tmux capture-pane -p -e -N -t "$E2E_TARGET" | sed -n 1,25p | "$HKF_BINARY_DIR/hkf_cells" pane
}

# cells_show DEPTH SCHEME KEYS: the cells of hkftool show's picture after
# KEYS, in the colours the editor uses on a terminal of DEPTH (256 or 8)
# colours, with the catalogue palox.TEX of $E2E_DIR.
cells_show() {
    local picture
    picture=$("$HKF_BINARY_DIR/hkftool" show "$2" --texts "$E2E_DIR/palox.TEX" --keys "$3" --format ansi) ||
        e2e_fail "hkftool show $2 --keys \"$3\" failed"
    "$HKF_BINARY_DIR/hkf_cells" show "$1" $cells_show_options <<<"$picture"
}

# cells_differences EXPECTED ACTUAL: "row,column: expected ..., got ..." for
# the first few cells that differ (glyph, colours, attributes).
cells_differences() {
    paste <(printf '%s\n' "$1") <(printf '%s\n' "$2") | awk -F '\t' '
        $3 != $9 || $4 != $10 || $5 != $11 || $6 != $12 {
            if (++n <= 8) printf "  %d,%d: expected \"%s\" %s on %s %s, got \"%s\" %s on %s %s\n",
                $1, $2, $3, $4, $5, $6, $9, $10, $11, $12
        }
        END { if (n > 8) printf "  ... %d cells in all\n", n }'
}

# cells_default_backgrounds CELLS: "row,column" of the first cells that
# show the terminal's default background, and how many do.
cells_default_backgrounds() {
    awk -F '\t' '
        $5 == "default" { if (++n <= 12) printf "%d,%d ", $1, $2 }
        END { if (n > 12) printf "... %d cells in all", n }' <<<"$1"
}

# cells_expect DEPTH STATE SCHEME KEYS: waits until every cell of the pane
# equals hkftool show's after KEYS (typed from the start on SCHEME); fails
# naming STATE and the first cells that differ, or the cells that lost
# their background.
cells_expect() {
    local depth=$1 state=$2 expected actual lost
    local deadline=$((SECONDS + E2E_TIMEOUT))
    expected=$(cells_show "$depth" "$3" "$4" | $cells_filter)
    while :; do
        actual=$($cells_screen | $cells_filter)
        [ "$actual" = "$expected" ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.1
    done
    lost=$(cells_default_backgrounds "$actual")
    [ -z "$lost" ] || e2e_fail "$state: cells without their background: $lost"
    e2e_fail "$state: the pane differs from hkftool show --keys \"$4\":"$'\n'"$(cells_differences "$expected" "$actual")"
}
