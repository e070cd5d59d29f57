#!/usr/bin/env bash
# Files made under DOS arrive in capitals: "hkfedit palox demo" opens
# PALOX.TEX and DEMO.HKF and saves back into DEMO.HKF.
source "$(dirname "$0")/lib.sh"
e2e_need hkfedit hkftool
cp "$HKF_BINARY_DIR/palox.tex" "$E2E_DIR/PALOX.TEX"
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/DEMO.HKF"

e2e_start_noted "\"\$HKF_BINARY_DIR/hkfedit\" palox demo"
e2e_wait_for "Title line"
# A changed key line character shows that the save went into DEMO.HKF.
e2e_save_with_key_mark

[ "$(ls -A "$E2E_DIR" | grep -v '^\.status$' | sort | tr '\n' ' ')" = "DEMO.HKF PALOX.TEX " ] ||
    e2e_fail "the directory holds $(ls -A "$E2E_DIR")"
cmp -s "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/DEMO.HKF" && e2e_fail "DEMO.HKF was not saved"
# Apart from that character the loaded scheme went back as it came.
cp "$HKF_BINARY_DIR/demo.hkf" "$E2E_DIR/expected.hkf"
"$HKF_BINARY_DIR/hkftool" scheme set "$E2E_DIR/expected.hkf" 'characters 0=#' || e2e_fail "hkftool scheme set failed"
cmp -s "$E2E_DIR/expected.hkf" "$E2E_DIR/DEMO.HKF" ||
    e2e_fail "DEMO.HKF holds other changes: $("$HKF_BINARY_DIR/hkftool" scheme diff "$E2E_DIR/expected.hkf" "$E2E_DIR/DEMO.HKF" --color never | head)"
rm "$E2E_DIR/expected.hkf"
e2e_pass "PALOX.TEX and DEMO.HKF opened, saved back into DEMO.HKF"
