# Without a terminal: a missing text catalogue prints its error code on
# standard output and its cause in words on standard error, exit status 0,
# and the terminal is never touched; a
# program that needs the terminal says so on standard error and fails.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit hkf_probe
cd "$E2E_DIR"

status=0
"$HKF_BINARY_DIR/hkfedit" >out.txt 2>err.txt </dev/null || status=$?
[ "$status" = 0 ] || e2e_fail "hkfedit with a missing catalogue ended with status $status"
[ "$(od -An -c out.txt | tr -s ' ')" = " 0 0 0 1 \n" ] ||
    e2e_fail "standard output is $(od -An -c out.txt), not \"0001\" and a line feed"
[ "$(cat err.txt)" = "hkfedit: palox.tex: cannot open the text catalogue: No such file or directory" ] ||
    e2e_fail "standard error is not the one line in words: $(cat err.txt)"

# The same on a real terminal leaves the terminal alone.
e2e_start_shell
e2e_type "$HKF_BINARY_DIR/hkfedit x > tty-out.txt; echo \"ended-\$?\""
e2e_wait_for "ended-0"
e2e_expect_screen "hkfedit: x.TEX: cannot open the text catalogue: No such file or directory"
[ "$(e2e_alternate_on)" = 0 ] || e2e_fail "hkfedit left the alternate screen on"
[ "$(cat tty-out.txt)" = 0001 ] || e2e_fail "on a terminal hkfedit printed $(cat -v tty-out.txt)"

# A terminal that cannot place the cursor is refused in one line.
e2e_type "clear; TERM=dumb $HKF_BINARY_DIR/hkf_probe; echo \"dumb-ended-\$?\""
e2e_wait_for "dumb-ended-1"
e2e_expect_screen "hkf_probe: the terminal cannot place the cursor (check TERM)"

status=0
"$HKF_BINARY_DIR/hkf_probe" >out.txt 2>err.txt </dev/null || status=$?
[ "$status" != 0 ] || e2e_fail "the probe without a terminal ended with status 0"
[ "$(wc -l <err.txt)" = 1 ] && grep -q "terminal" err.txt ||
    e2e_fail "standard error is not one line about the terminal: $(cat err.txt)"
if grep -q $'\e' out.txt; then e2e_fail "escape sequences on standard output"; fi

"$HKF_BINARY_DIR/hkfedit" --help >out.txt </dev/null || e2e_fail "hkfedit --help did not end with status 0"
grep -q '^usage: hkfedit' out.txt || e2e_fail "hkfedit --help printed: $(cat out.txt)"

# Help and version that cannot be written are a failure, told in one line.
for option in --help --version; do
    status=0
    "$HKF_BINARY_DIR/hkfedit" $option >/dev/full 2>err.txt </dev/null || status=$?
    [ "$status" = 1 ] || e2e_fail "hkfedit $option > /dev/full ended with status $status"
    [ "$(cat err.txt)" = "hkfedit: cannot write standard output: No space left on device" ] ||
        e2e_fail "hkfedit $option > /dev/full said: $(cat err.txt)"
done
e2e_pass
