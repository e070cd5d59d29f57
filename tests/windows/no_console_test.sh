#!/usr/bin/env bash
# Without a console on standard input and output hkfedit.exe says so in one
# line on standard error and exits with status 1, as on Linux; without its
# catalogue it prints the catalogue's code first and exits with 0. Its help
# speaks of the console.
set -euo pipefail
export WINEDEBUG=-all
scratch=$(mktemp -d "${TMPDIR:-/tmp}/hkf-noconsole-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
status=0
wine "$HKF_BINARY_DIR/hkfedit.exe" palox demo </dev/null >out.txt 2>err.txt || status=$?
[ "$status" = 0 ] && grep -q '^0001' out.txt || { echo "FAIL: without a catalogue: status $status, $(cat out.txt)"; exit 1; }
cp "$HKF_BINARY_DIR/palox.tex" PALOX.TEX
cp "$HKF_BINARY_DIR/demo.hkf" demo.hkf
status=0
wine "$HKF_BINARY_DIR/hkfedit.exe" palox demo </dev/null >out.txt 2>err.txt || status=$?
[ "$status" = 1 ] || { echo "FAIL: exit status $status without a console"; exit 1; }
grep -q 'hkfedit: standard input and output must be a console' err.txt || { echo "FAIL: said $(cat err.txt)"; exit 1; }
[ "$(wc -l <err.txt)" = 1 ] || { echo "FAIL: more than one line: $(cat err.txt)"; exit 1; }
wine "$HKF_BINARY_DIR/hkfedit.exe" --help >out.txt </dev/null || { echo "FAIL: --help ended with $?"; exit 1; }
grep -q 'not a console that the editor can use' out.txt && ! grep -qi terminal out.txt ||
    { echo "FAIL: the help does not speak of the console: $(cat out.txt)"; exit 1; }
echo "PASS (no_console_test)"
