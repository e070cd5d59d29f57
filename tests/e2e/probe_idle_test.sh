# Waiting costs nothing: while nothing happens the probe sleeps in the
# kernel, uses no CPU time and is never woken up.
source "$(dirname "$0")/lib.sh"
e2e_need hkf_probe
e2e_start "$HKF_BINARY_DIR/hkf_probe"
e2e_wait_for "HKF PROBE"
pid=$(e2e_pane_pid)
sleep 0.5
switches() { grep -E '^(non)?voluntary_ctxt_switches' "/proc/$pid/status" | awk '{s += $2} END {print s}'; }
ticks_before=$(e2e_cpu_ticks "$pid")
switches_before=$(switches)
sleep 3
ticks_after=$(e2e_cpu_ticks "$pid")
switches_after=$(switches)
[ $((ticks_after - ticks_before)) -le 1 ] ||
    e2e_fail "used $((ticks_after - ticks_before)) clock ticks of CPU time in 3 s of waiting"
[ $((switches_after - switches_before)) -eq 0 ] ||
    e2e_fail "woke up $((switches_after - switches_before)) times in 3 s of waiting"
# It still answers at once.
e2e_keys Up
e2e_wait_for "KEYS 0 72"
e2e_literal Q
e2e_wait_exit >/dev/null
e2e_pass
