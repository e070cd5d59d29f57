#!/usr/bin/env bash
# Stopped and brought back with fg, the editor takes the terminal over
# again as it had it: the alternate screen, the mouse and keypad modes,
# its own tty modes and the whole image. Both for SIGTSTP (the terminal is
# the shell's while stopped) and for SIGSTOP, which the editor never sees
# coming (the shell takes the tty modes back and prints on the screen).
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"

# The alternate screen, the four mouse modes, the two keypad modes.
modes() {
    e2e_tmux display-message -p -t "$E2E_TARGET" \
        '#{alternate_on}#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{keypad_cursor_flag}#{keypad_flag}'
}
# wait_modes WANT: waits until the modes are WANT.
wait_modes() {
    for _ in $(seq 100); do [ "$(modes)" = "$1" ] && return 0; sleep 0.05; done
    e2e_fail "$2: the terminal modes are $(modes), not $1"
}

e2e_start_shell
tty=$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_tty}')
shell_modes=$(stty -F "$tty" -g)
e2e_type "$HKF_BINARY_DIR/hkfedit palox demo"
e2e_wait_for "Title line"
started=$(modes)
[ "$started" = 1100111 ] || e2e_fail "the editor did not take the terminal (modes $started)"
tty_modes=$(stty -F "$tty" -g)
image=$(e2e_screen)
shell=$(e2e_pane_pid)
pid=$(cat "/proc/$shell/task/$shell/children"); pid=${pid// /}
[ "$(cat "/proc/$pid/comm" 2>/dev/null)" = hkfedit ] || e2e_fail "no hkfedit process under the pane's shell"

for signal in TSTP STOP; do
    kill -s "$signal" "$pid"
    e2e_wait_for "Stopped"
    [ "$signal" = STOP ] || wait_modes 0000000 "stopped by $signal"
    [ "$(stty -F "$tty" -g)" != "$tty_modes" ] || e2e_fail "$signal: the shell has not taken the tty modes back"
    e2e_type "fg"
    wait_modes "$started" "continued after $signal"
    for _ in $(seq 100); do [ "$(e2e_screen)" = "$image" ] && break; sleep 0.05; done
    [ "$(e2e_screen)" = "$image" ] || e2e_fail "continued after $signal, the image is not drawn again"
    [ "$(stty -F "$tty" -g)" = "$tty_modes" ] || e2e_fail "continued after $signal, the tty modes are not the editor's"
done

# Keys work as before (cursor keys arrive as keys, not as text), and at the
# end the shell has its own modes again.
e2e_to_exit_dialog
e2e_keys Enter
wait_modes 0000000 "after the end"
e2e_type "echo ended-\$?"
e2e_wait_for "ended-0"
[ "$(stty -F "$tty" -g)" = "$shell_modes" ] || e2e_fail "after the end the tty modes are not the shell's"
e2e_pass "after TSTP and STOP, fg gives the editor its modes, tty modes and image back"
