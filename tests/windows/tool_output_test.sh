#!/usr/bin/env bash
# hkftool.exe prints what the Linux hkftool prints, byte for byte, with the
# same exit status: the text outputs on the demo files, a difference and a
# check, names with é and 中文, and a scheme built from a source with CRLF
# line ends.
set -euo pipefail
export WINEDEBUG=-all
linux=$HKF_LINUX_BINARY_DIR/hkftool
[ -x "$linux" ] || { echo "FAIL: the Linux build's $linux is needed to compare with"; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/hkf-tool-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
cp "$HKF_BINARY_DIR/demo.hkf" demo.hkf
cp "$HKF_BINARY_DIR/palox.tex" palox.tex
"$linux" scheme build "$HKF_SOURCE_DIR/tests/tool/golden/distinct-dump.txt" distinct.hkf
sed 's/$/\r/' "$HKF_SOURCE_DIR/demo/demo.txt" >demo-crlf.txt

failed=0
# same ARGS...: both programs run with ARGS; their outputs and statuses agree.
same() {
    local status=0 wine_status=0
    "$linux" "$@" >linux.out 2>linux.err || status=$?
    wine "$HKF_BINARY_DIR/hkftool.exe" "$@" >wine.out 2>wine.err || wine_status=$?
    if [ "$status" != "$wine_status" ] || ! cmp -s linux.out wine.out || ! cmp -s linux.err wine.err; then
        echo "FAIL: hkftool $*: status $status on Linux, $wine_status on Windows"
        diff linux.out wine.out | head -10 || true
        diff linux.err wine.err | head -10 || true
        failed=1
    fi
}
same show demo.hkf --texts palox.tex --format text
same show demo.hkf --texts palox.tex --keys "Down Down Enter" --format text
same scheme dump demo.hkf
same texts dump palox.tex
same scheme diff demo.hkf distinct.hkf --texts palox.tex
same scheme diff demo.hkf demo.hkf
same scheme check demo.hkf --texts palox.tex
same scheme check palox.tex
same scheme dump missing.hkf
# Names with é and 中文, in messages too.
cp demo.hkf "é 中文.hkf"
same scheme dump "é 中文.hkf" --texts palox.tex
same scheme new "é 中文.hkf"
same scheme check "é 中文.hkf" --texts palox.tex
same scheme diff "é 中文.hkf" distinct.hkf
same show "é 中文.hkf" --texts palox.tex --format text
same scheme dump "中文 missing.hkf"

# A source with CRLF line ends builds the same scheme as with LF.
wine "$HKF_BINARY_DIR/hkftool.exe" scheme build demo-crlf.txt crlf.hkf
cmp -s crlf.hkf demo.hkf || { echo "FAIL: the CRLF source built another scheme"; failed=1; }
# --help names where the Windows build finds its files: beside the program.
place=$(wine "$HKF_BINARY_DIR/hkftool.exe" --help | sed -n 's/^Bundled catalogue and demo scheme: //p' | tr -d '\r')
expected=$(winepath -w "$HKF_BINARY_DIR" 2>/dev/null | tr -d '\r')
if [ "$place" != "$expected" ]; then
    echo "FAIL: --help names '$place' for the bundled files, not '$expected'"
    failed=1
fi
[ "$failed" = 0 ] || exit 1
echo "PASS (tool_output_test)"
