# The probe's image as a real terminal shows it: code page 437 glyphs, PC
# colours by their RGB values, blink; a small terminal gets a notice until it
# is large enough; a terminal without colours is a monochrome display.
source "$(dirname "$0")/lib.sh"
e2e_need hkf_probe

# A 256-colour terminal, too small at first.
e2e_start -s 70x20 "$HKF_BINARY_DIR/hkf_probe"
e2e_wait_for "make it at least 80 x 25"
e2e_resize 100 30
e2e_wait_for "HKF PROBE"
e2e_wait_row 3 "☺↑↓╔═╗░▒▓█⌂♥"
e2e_wait_row 25 "bottom line"
colours=$(e2e_screen_colours)
for want in '48;5;19m HKF PROBE' '38;5;19m##' '38;5;130m##' '38;5;248m##' '38;5;63m##' \
            '48;5;124m☺' '48;5;130m  '; do
    grep -qF -- "$want" <<<"$colours" || e2e_fail "no \"$want\" among the colours: $(cat -v <<<"$colours" | head -6)"
done
grep -q $'\e\\[[0-9;]*5[;m][^\e]*BLINK' <<<"$colours" || e2e_fail "BLINK is not blinking"
[ "$(e2e_cursor)" = "0 9" ] || e2e_fail "the cursor is at $(e2e_cursor), not on row 10"
e2e_resize 60 20
e2e_wait_for "make it at least 80 x 25"
e2e_resize 80 25
e2e_wait_for "HKF PROBE"
e2e_wait_row 3 "☺↑↓╔═╗░▒▓█⌂♥"
e2e_literal Q
e2e_wait_exit >/dev/null
e2e_tmux kill-server

# Without colours: mode 7, attributes as reverse, bold, underline.
e2e_start "TERM=vt100 $HKF_BINARY_DIR/hkf_probe"
e2e_wait_for "MODE 7"
colours=$(e2e_screen_colours)
grep -q $'\e\\[[0-9;]*7m[^\e]*bottom line' <<<"$colours" || e2e_fail "attribute 70 is not reverse: $(cat -v <<<"$colours" | tail -3)"
grep -q $'\e\\[[0-9;]*4m##' <<<"$colours" || e2e_fail "attribute 01 is not underlined"
if grep -q $'\e\\[[0-9;]*38;' <<<"$colours"; then e2e_fail "colours on a monochrome display"; fi
e2e_literal Q
e2e_wait_exit >/dev/null
e2e_pass
