#!/usr/bin/env bash
# Every kind of element screen, end to end on the bundled catalogue and the
# demo scheme: open it from the element list, choose a colour on each kind of
# line (and on its sub-screen), leave, save through the exit dialog. The saved
# file differs from the demo scheme in exactly the chosen bytes (and, after
# the statement list, in the layout block places it rewrites); the element
# list comes back as it was.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit hkftool
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
demo="$HKF_BINARY_DIR/demo.hkf"
saved="$E2E_DIR/demo.HKF"

bar_sgr=$(e2e_colour_sgr 14 0)   # the bars: yellow on black

# ---- values of a scheme file, by name ---------------------------------------

hkftool() { "$HKF_BINARY_DIR/hkftool" "$@"; }
demo_dump=$(hkftool scheme dump "$demo") || e2e_fail "hkftool scheme dump $demo failed"

# demo_colour E.K: colour K of element E in the demo scheme, as a number:
# the byte the dump names beside it ("9.7 = cyan on blue   # 13 ...");
# fails when the dump has no such colour.
demo_colour() {
    local hex
    hex=$(awk -v key="$1" '$1 "" == key "" && $2 == "=" { split($0, note, "#"); split(note[2], word, " "); print word[1]; exit }' <<<"$demo_dump")
    [[ $hex =~ ^[0-9a-f]{2}$ ]] && echo $((16#$hex))
}

# ---- the screen -------------------------------------------------------------

# wait_until WHAT COMMAND...: retries COMMAND until it succeeds; fails
# naming WHAT after the timeout.
wait_until() {
    local what=$1 deadline=$((SECONDS + E2E_TIMEOUT))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "waited in vain for $what"
        sleep 0.05
    done
}

# visible_colours: the pane cell by cell as the eye sees it: a blank in its
# background colour, any other character with both colours and bold, blink.
# (The terminal may clear blanks with the default foreground.) Colours run on
# from one line to the next.
visible_colours() {
    e2e_tmux capture-pane -p -e -N -t "$E2E_TARGET" | perl -CSD -ne '
        BEGIN { our ($fg, $bg, $bold, $blink, $reverse) = ("d", "d", 0, 0, 0) }
        our ($fg, $bg, $bold, $blink, $reverse);
        chomp;
        my $out = "";
        while (length) {
            if (s/^\e\[([0-9;]*)m//) {
                my @p = split /;/, ($1 eq "" ? "0" : $1);
                while (@p) {
                    my $p = shift @p;
                    if ($p == 0) { ($fg, $bg, $bold, $blink, $reverse) = ("d", "d", 0, 0, 0) }
                    elsif ($p == 1) { $bold = 1 } elsif ($p == 22) { $bold = 0 }
                    elsif ($p == 5) { $blink = 1 } elsif ($p == 25) { $blink = 0 }
                    elsif ($p == 7) { $reverse = 1 } elsif ($p == 27) { $reverse = 0 }
                    elsif ($p == 38) { shift @p; $fg = shift @p }
                    elsif ($p == 48) { shift @p; $bg = shift @p }
                    elsif ($p == 39) { $fg = "d" } elsif ($p == 49) { $bg = "d" }
                    elsif ($p >= 30 && $p <= 37) { $fg = $p - 30 }
                    elsif ($p >= 40 && $p <= 47) { $bg = $p - 40 }
                    elsif ($p >= 90 && $p <= 97) { $fg = $p - 82 }
                    elsif ($p >= 100 && $p <= 107) { $bg = $p - 92 }
                }
                next;
            }
            s/^(.)//s;
            my ($f, $g) = $reverse ? ($bg, $fg) : ($fg, $bg);
            $out .= $1 eq " " ? "[$g] " : "[$f/$g/$bold$blink]$1";
        }
        print "$out\n";'
}

# settled_colours: visible_colours once two looks agree.
settled_colours() {
    local before after
    after=$(visible_colours)
    while :; do
        sleep 0.1
        before=$after
        after=$(visible_colours)
        [ "$before" = "$after" ] && break
    done
    printf '%s\n' "$after"
}

screen_is() { [ "$(e2e_screen)" = "$1" ]; }
row_has() { e2e_row "$1" | e2e_grep -qF -- "$2"; }
colour_row_has() { e2e_screen_colours | sed -n "${1}p" | e2e_grep -qF -- "$2"; }

# table_cursor: the attribute between the colour table's marks, or nothing.
table_cursor() {
    local -a rows
    local r c line
    mapfile -t rows < <(e2e_screen)
    for r in {0..15}; do
        line=${rows[5 + r]:-}
        for c in {0..7}; do
            if [ "${line:4 + 3 * c:1}" = "[" ] && [ "${line:6 + 3 * c:1}" = "]" ]; then
                echo $((8 * r + c))
                return
            fi
        done
    done
}
table_cursor_is() { [ "$(table_cursor)" = "$1" ]; }
table_open() { row_has 5 "┤"; }
table_closed() { ! row_has 5 "┤"; }

# menu_open TITLE: the element menu window titled TITLE is on the screen.
menu_open() { row_has 7 "│ $1 " && row_has 8 "├"; }

# list_bar_on ROW NAME: the element list shows NAME under its bar on ROW.
list_bar_on() { row_has "$1" "│ $2 " && colour_row_has "$1" "$bar_sgr"; }

# ---- steps of a case ----------------------------------------------------------
# A case opens one element screen, chooses colours, leaves; the runner saves
# and checks. State of the walk:
element=       # the element whose screen is open
element_name=  # its name
bar=9          # the row of the bar on the open screen
titles=()      # the open screen and the screens under it
bars=()        # their bars
list_text=     # the element list before the screen opened
list_colours=  # the element list after the screen was left
width=         # the layout column width the statement list leaves with
declare -A chosen   # group byte -> colour chosen for it

# open ELEMENT NAME: from the freshly started list, moves the bar to ELEMENT
# (named NAME) and opens its screen.
open() {
    element=$1 element_name=$2
    show_list_at "$1" "$2"
    list_text=$(e2e_screen)
    e2e_keys Enter
    wait_until "the screen of element $1" menu_open "$2"
    titles=("$2") bars=() bar=9
}

# show_list_at ELEMENT NAME: the bar of the freshly started list on ELEMENT.
show_list_at() {
    e2e_wait_for "Title line"
    local i line=$(($1 < 13 ? $1 : 13))
    for ((i = 0; i < $1; i++)); do e2e_keys Down; done
    wait_until "the list's bar on $2" list_bar_on $((7 + line)) "$2"
}

# go ROW: moves the bar of the open screen to ROW.
go() {
    while [ "$bar" -lt "$1" ]; do e2e_keys Down; bar=$((bar + 1)); done
    while [ "$bar" -gt "$1" ]; do e2e_keys Up; bar=$((bar - 1)); done
}

# pick ROW BYTE KEY... =COLOUR: on line ROW, which edits group byte BYTE,
# opens the colour table, which must start on the byte's colour, moves its
# cursor with the KEYs to COLOUR (hexadecimal) and confirms it.
pick() {
    local row=$1 byte=$2 start
    shift 2
    local keys=("${@:1:$#-1}") colour=${*: -1}
    colour=$((16#${colour#=}))
    start=${chosen[$byte]:-}
    if [ -z "$start" ]; then
        start=$(demo_colour "$element.$byte") || e2e_fail "the demo scheme's dump has no colour $element.$byte"
    fi
    go "$row"
    e2e_keys Enter
    wait_until "the colour table of row $row" table_open
    wait_until "the colour table on $(printf %02x "$start") (row $row)" table_cursor_is "$start"
    e2e_keys "${keys[@]}"
    wait_until "the colour table on $(printf %02x "$colour") (row $row)" table_cursor_is "$colour"
    e2e_keys Enter
    wait_until "the colour table of row $row to close" table_closed
    chosen[$byte]=$colour
}

# sub ROW TITLE: line ROW opens the sub-screen TITLE.
sub() {
    go "$1"
    e2e_keys Enter
    wait_until "the sub-screen $2" menu_open "$2"
    titles=("$2" "${titles[@]}") bars=("$bar" "${bars[@]}") bar=9
}

# leave [ROW]: leaves the open screen with Esc, or with the back line ROW.
leave() {
    if [ -n "${1:-}" ]; then go "$1"; e2e_keys Enter; else e2e_keys Escape; fi
    titles=("${titles[@]:1}")
    if [ "${#titles[@]}" -gt 0 ]; then
        wait_until "the screen ${titles[0]} again" menu_open "${titles[0]}"
        bar=${bars[0]} bars=("${bars[@]:1}")
    else
        wait_until "the element list again" screen_is "$list_text"
        list_colours=$(settled_colours)
    fi
}

# key200 TEXT: key 200 typed as Alt with 2, 0, 0; the width field shows the
# stored width; TEXT typed into it and Enter.
key200() {
    e2e_keys M-2 M-0 M-0
    e2e_wait_row 25 "$(hkftool scheme get "$demo" columnWidth)"
    e2e_literal "$1"
    e2e_wait_row 25 "$1"
    e2e_keys Enter
    e2e_wait_for "Other menu"
    width=$1
}

# ---- the cases ----------------------------------------------------------------

# Three colours, every line redraws the whole sample; element 25 lies beyond
# the list's first page.
three_colour() {
    open 25 "Function block diagram"
    pick 9 0 Up =57       # normal 5f
    pick 10 2 Right =71   # highlight 70
    pick 11 1 Down =66    # accent 5e
    leave 13
}

# Module table: a region, the whole sample, the bit cells, and two colours
# of the detail window on its sub-screen.
module() {
    open 10 "Module table"
    pick 9 9 Right Right =32   # header row 30
    pick 10 3 Down =1f         # base colour 17
    pick 14 5 Left =19         # bit cells 1a
    sub 16 "Detail window"
    pick 10 7 Up =69           # data cell 71
    pick 11 8 Left =30         # detail header 31
    leave 13
    leave
}

# Statement list: a colour of three regions, the body colour, the
# highlight-only block; leaving rewrites the layout block.
statement_list() {
    open 9 "Statement list"
    pick 12 7 Right =14   # number columns 13
    pick 10 9 Down =1f    # body 17
    pick 18 8 Up =68      # marked block 70
    leave 20
    width=$(hkftool scheme get "$demo" columnWidth)   # the width it started with
}

# Statement list: only the layout column width, through key 200.
statement_list_width() {
    open 9 "Statement list"
    key200 12
    leave
}

# Ladder diagram: a region, the whole sample, the title line (group byte 8
# on row 16), the highlight-only block.
ladder() {
    open 8 "Ladder diagram"
    pick 11 2 Left =1e    # box 1f
    pick 10 1 Up =0f      # body 17
    pick 16 8 Right =1b   # network title 1a
    pick 18 9 Right =71   # marked block 70
    leave
}

# Sequence chart: the header row, and a colour that redraws the sample.
sequence_chart() {
    open 7 "Sequence chart"
    pick 9 0 Down =38     # header 30
    pick 12 3 Up =12      # network title 1a
    leave 16
}

# Online display: a caption colour, and two colours of its detail screen.
online() {
    open 5 "Online display"
    pick 9 0 Down Down =40   # header 30
    sub 12 "Online ladder diagram"
    pick 9 6 Left =16        # power flow 17
    pick 12 8 Right =31      # contact open 30
    leave
    pick 16 5 Up =13         # caption 5 1b
    leave 18
}

# Desktop frame: the frame colour, which the list then shows, and another.
desktop_frame() {
    open 0 "Desktop frame"
    pick 9 0 Left =1a     # frame 1b
    pick 12 3 Up =0f      # fourth colour 17
    leave
}

# ---- the runner -----------------------------------------------------------------

# save_and_exit: from the element list through the other screens to the exit
# dialog, and its save choice.
save_and_exit() {
    e2e_to_exit_dialog
    e2e_keys Enter
    e2e_ended
}

run_case() {
    local name=$1 expected="$E2E_DIR/expected.HKF" byte changes=()
    chosen=() width=
    e2e_tmux kill-server >/dev/null 2>&1 || true
    cp "$demo" "$saved"
    e2e_start_noted "\"\$HKF_BINARY_DIR/hkfedit\" palox demo"
    E2E_NAME="element_screens_test ($name)"
    "$name"
    save_and_exit

    # The demo scheme with the chosen colours and, after the statement list,
    # the layout block as leaving it rewrites it (hkftool's columnWidth).
    cp "$demo" "$expected"
    for byte in "${!chosen[@]}"; do changes+=("$element.$byte=$(printf %02x "${chosen[$byte]}")"); done
    if [ -n "$width" ]; then changes+=("columnWidth=$width"); fi
    [ "${#changes[@]}" = 0 ] || hkftool scheme set "$expected" "${changes[@]}" ||
        e2e_fail "hkftool scheme set ${changes[*]} failed"
    cmp -s "$expected" "$saved" ||
        e2e_fail "the saved scheme differs from the chosen colours:"$'\n'"$(hkftool scheme diff "$expected" "$saved" --color never | head -20)"
    if [ -n "$width" ]; then
        [ "$(hkftool scheme get "$saved" columnWidth)" = "$width" ] || e2e_fail "the layout column width is not $width"
    fi

    # The list after leaving looks as it does when the editor starts on the
    # saved scheme (the desktop frame in its new colour after element 0).
    # Not under Wine: its console leaves the old background on the pane where
    # grey on black follows grey on another background, so what the pane
    # shows depends on what was shown before.
    [ "${HKF_E2E_SCREEN:-terminal}" = terminal ] || return 0
    e2e_tmux kill-server
    e2e_start_noted "\"\$HKF_BINARY_DIR/hkfedit\" palox demo"
    show_list_at "$element" "$element_name"
    [ "$(settled_colours)" = "$list_colours" ] ||
        e2e_fail "the element list after leaving differs from the list on the saved scheme:"$'\n'"$(diff <(printf "%s\n" "$list_colours") <(settled_colours) | head -20)"
}

main() {
    local name cases=("$@")
    [ "${#cases[@]}" -gt 0 ] ||
        cases=(three_colour module statement_list statement_list_width ladder sequence_chart online desktop_frame)
    for name in "${cases[@]}"; do
        run_case "$name"
    done
    E2E_NAME=element_screens_test
    e2e_pass "every kind of element screen saved exactly its colours"
}
main "$@"
