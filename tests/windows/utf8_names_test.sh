#!/usr/bin/env bash
# Names outside the ANSI code page reach hkftool.exe whole: it reads and
# writes a scheme under such a name, as the Linux build does.
set -euo pipefail
export WINEDEBUG=-all
scratch=$(mktemp -d "${TMPDIR:-/tmp}/hkf-utf8-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/földer"
wine "$HKF_BINARY_DIR/hkftool.exe" scheme build "$HKF_SOURCE_DIR/demo/demo.txt" "$scratch/földer/ščhème€.hkf"
cmp "$HKF_BINARY_DIR/demo.hkf" "$scratch/földer/ščhème€.hkf"
wine "$HKF_BINARY_DIR/hkftool.exe" scheme dump "$scratch/földer/ščhème€.hkf" >"$scratch/dump.txt"
wine "$HKF_BINARY_DIR/hkftool.exe" scheme dump "$HKF_BINARY_DIR/demo.hkf" | cmp - "$scratch/dump.txt"
echo "PASS (utf8_names_test)"
