#!/usr/bin/env bash
# GNU screen holds a lone Esc until the next key while any mouse reports
# are on, so under screen the editor asks for none: Esc leaves the colour
# table at once. HKFEDIT_MOUSE=clicks asks for clicks again, and a click
# then acts. Fails where screen is not installed (.ci/run installs it).
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit
command -v screen >/dev/null || e2e_fail "screen is not installed (.ci/run installs it)"
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/palox.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/demo.HKF"
mkdir -m 700 "$E2E_DIR/screens"
# autodetach off: the session ends with its terminal, never left running.
printf 'startup_message off\nautodetach off\n' > "$E2E_DIR/screenrc"

# A screen session of its own, the editor in it ($1: HKFEDIT_MOUSE).
start() {
    e2e_tmux kill-server >/dev/null 2>&1 && sleep 0.3
    e2e_start -s 80x26 "SCREENDIR='$E2E_DIR/screens' HKFEDIT_MOUSE='$1' screen -c '$E2E_DIR/screenrc' \
        \"\$HKF_BINARY_DIR/hkfedit\" palox demo"
    e2e_wait_for "Title line"
}

start ""
e2e_keys Down Enter
e2e_wait_for "┤Title line├"
begin=$(date +%s%N)
e2e_keys Escape
E2E_TIMEOUT=2 e2e_wait_gone "┤Title line├"
ms=$((($(date +%s%N) - begin) / 1000000))
[ "$ms" -le 500 ] || e2e_fail "Esc took $ms ms to leave the colour table"

start clicks
e2e_hex $(printf '\e[<0;40;12M\e[<0;40;12m' | od -An -tx1)
e2e_wait_for "Back to the list"
e2e_pass "Esc after $ms ms"
