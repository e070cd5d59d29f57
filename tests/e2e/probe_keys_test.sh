# Keys and mouse reports through a real terminal: what the probe reads as
# DOS console bytes and mouse-driver state.
source "$(dirname "$0")/lib.sh"
e2e_need hkf_probe
e2e_start_noted "$HKF_BINARY_DIR/hkf_probe"
e2e_wait_for "HKF PROBE"

count=0
# expect KEYS... -- BYTES: sends tmux keys (one by one), then waits until the
# probe has read the expected DOS bytes.
expect() {
    local keys=() key
    while [ "$1" != -- ]; do keys+=("$1"); shift; done
    shift
    local want="$*"
    for key in "${keys[@]}"; do
        case $key in
            hex:*) e2e_hex ${key#hex:} ;;
            lit:*) e2e_literal "${key#lit:}" ;;
            *) e2e_keys "$key" ;;
        esac
        sleep 0.06  # apart from each other: Esc and a key at once is Alt
    done
    count=$((count + $#))
    e2e_wait_row 12 "COUNT $count" 5
    local row
    row=$(e2e_row 10 | sed 's/[[:space:]]*$//')
    [[ "$row" == *" $want" ]] || e2e_fail "keys ${keys[*]}: expected bytes \"$want\", row is \"$row\""
}

expect Up -- 0 72
expect Down Left Right -- 0 80 0 75 0 77
expect Home End PPage NPage IC DC -- 0 71 0 79 0 73 0 81 0 82 0 83
expect F1 F5 F10 -- 0 59 0 63 0 68
expect S-F1 S-F10 -- 0 84 0 93
expect C-F1 C-F10 -- 0 94 0 103
expect M-F1 M-F10 -- 0 104 0 113
expect Enter Tab BTab BSpace -- 13 9 0 15 8
expect C-a C-z C-j C-s -- 1 26 10 19
expect Escape -- 27
expect lit:x lit:é lit:ü -- 120 130 129
expect lit:☺ lit:z -- 122                      # a typed glyph never becomes a control byte
expect M-2 M-0 M-0 -- 200
expect M-6 M-6 lit:z -- 66 122                 # fewer digits: delivered before the next key
expect M-2 M-5 M-7 -- 1                        # modulo 256
expect M-x -- 0 45
expect hex:"1b 5b 5b 41" -- 0 59               # Linux console F1
expect hex:"1b 5b 31 3b 35 41" -- 0 141        # xterm Ctrl-Up
expect hex:"1b 5b 31 35 3b 32 7e" -- 0 88      # xterm Shift-F5
expect hex:"1b 4f 50" hex:"1b 5b 31 7e" -- 0 59 0 71
expect hex:"7f" -- 8                           # the terminal's Backspace (kbs)

# Mouse: 8 driver units per cell, re-centred by setting the position.
mouse() { e2e_hex $(printf '%s' "$1" | od -An -tx1); }
mouse $'\e[<35;11;6M'
e2e_wait_for "MOUSE 80 40 0" 5
expect lit:c -- 99
e2e_wait_for "MOUSE 100 100 0" 5
mouse $'\e[<35;12;5M'
e2e_wait_for "MOUSE 108 92 0" 5
mouse $'\e[<0;12;5M'
e2e_wait_for "MOUSE 108 92 1" 5
mouse $'\e[<2;12;5M'
e2e_wait_for "MOUSE 108 92 3" 5
mouse $'\e[<0;12;5m'
e2e_wait_for "MOUSE 108 92 2" 5
mouse $'\e[<2;12;5m\e[<1;9;5M'
e2e_wait_for "MOUSE 84 92 4" 5
mouse $'\e[<1;9;5m'
e2e_wait_for "MOUSE 84 92 0" 5

[ "$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{mouse_any_flag}#{mouse_sgr_flag}')" = 11 ] ||
    e2e_fail "any-event mouse tracking with SGR reports is not on"
e2e_literal Q
e2e_ended
e2e_pass
