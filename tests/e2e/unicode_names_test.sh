#!/usr/bin/env bash
# Names with é and 中文, in a directory whose name has both and a space: every
# command of hkftool and the editor's load and save take them whole, and
# hkftool show runs with its scratch directory under such a name. The
# Windows build runs this on hkfedit.exe and hkftool.exe under Wine.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit hkftool
tool() { "$HKF_BINARY_DIR/hkftool" "$@"; }
dir="$E2E_DIR/é 中文"
mkdir "$dir"
cd "$dir"

tool texts build "$HKF_SOURCE_DIR/texts/palox.txt" "$dir/中文.tex"
cmp -s "$HKF_BINARY_DIR/palox.tex" "$dir/中文.tex" || e2e_fail "texts build wrote another catalogue"
tool texts dump "$dir/中文.tex" -o "$dir/é.txt"
tool texts dump "$dir/中文.tex" | cmp -s - "$dir/é.txt" || e2e_fail "texts dump -o wrote another text"
tool texts check "$dir/中文.tex" >/dev/null

tool scheme new "$dir/é.hkf"
cmp -s "$HKF_BINARY_DIR/demo.hkf" "$dir/é.hkf" || e2e_fail "scheme new wrote another scheme"
tool scheme set "$dir/é.hkf" firstNumber=7
[ "$(tool scheme get "$dir/é.hkf" firstNumber)" = 7 ] || e2e_fail "scheme set or get missed é.hkf"
cp "$dir/é.hkf" "$E2E_DIR/kept.hkf"
status=0
tool scheme new "$dir/é.hkf" 2>"$E2E_DIR/new.err" || status=$?
[ "$status" = 1 ] || e2e_fail "scheme new over an existing é.hkf: status $status"
grep -q "é.hkf already exists" "$E2E_DIR/new.err" || e2e_fail "scheme new said: $(cat "$E2E_DIR/new.err")"
cmp -s "$E2E_DIR/kept.hkf" "$dir/é.hkf" || e2e_fail "scheme new replaced an existing é.hkf"
tool scheme new "$dir/中文 new.hkf"
tool scheme new "$dir/中文 new.hkf" --force
cmp -s "$HKF_BINARY_DIR/demo.hkf" "$dir/中文 new.hkf" || e2e_fail "scheme new --force wrote another scheme"

tool scheme build "$HKF_SOURCE_DIR/demo/demo.txt" "$dir/中文.hkf"
tool scheme dump "$dir/中文.hkf" --texts "$dir/中文.tex" -o "$dir/中文.txt"
tool scheme dump "$dir/中文.hkf" --texts "$dir/中文.tex" | cmp -s - "$dir/中文.txt" || e2e_fail "scheme dump -o wrote another text"
status=0
tool scheme diff "$dir/中文.hkf" "$dir/é.hkf" >"$E2E_DIR/diff.out" || status=$?
[ "$status" = 1 ] && grep -q firstNumber "$E2E_DIR/diff.out" || e2e_fail "scheme diff: status $status"
tool scheme check "$dir/中文.hkf" --texts "$dir/中文.tex" >/dev/null

# The scratch directory of show lies in a directory named with é and 中文.
mkdir "$E2E_DIR/临时 é"
TMPDIR="$E2E_DIR/临时 é" tool show "$dir/中文.hkf" --texts "$dir/中文.tex" --format text -o "$dir/中文 screen.txt"
grep -q "Screen colours" "$dir/中文 screen.txt" || e2e_fail "show -o wrote no screen"
tool show "$dir/中文.hkf" --texts "$dir/中文.tex" --format text --all "$dir/é 图"
[ -s "$dir/é 图/element-list.txt" ] || e2e_fail "show --all made $(ls "$dir")"
[ -z "$(ls "$dir" | grep -v -e '^é' -e '^中文')" ] || e2e_fail "names garbled: $(ls "$dir")"

# The editor: catalogue and scheme named with both, loaded and saved back.
e2e_start_noted "cd \"$dir\" && \"\$HKF_BINARY_DIR/hkfedit\" 中文 é"
e2e_wait_for "Title line"
e2e_save_with_key_mark
[ "$(tool scheme get "$dir/é.hkf" firstNumber)" = 7 ] || e2e_fail "the editor did not load é.hkf"
[ "$(tool scheme get "$dir/é.hkf" 'characters 0')" = 23 ] || e2e_fail "the editor did not save é.hkf"
[ -z "$(ls -A "$dir" | grep -v -e '^é' -e '^中文')" ] || e2e_fail "the editor left $(ls -A "$dir")"
e2e_pass "every hkftool command and the editor took the names whole"
