# shellcheck shell=bash
# Sourced by the scripts that need a simulated game server for a while:
#   start_sim SIM_BINARY OUTPUT_FILE [igi2-sim options...]  sets sim_pid and port, or fails;
#   stop_sim                                                 ends it (safe to call twice).
# The simulator listens on 127.0.0.1 on a port the system picks. Its standard input is
# $sim_input when set (e.g. a FIFO to tell it how to misbehave), else nothing.
sim_pid=""
port=""
sim_input=${sim_input:-}

start_sim() {
    local binary=$1 out=$2
    shift 2
    "$binary" --host 127.0.0.1 --port 0 "$@" <"${sim_input:-/dev/null}" >"$out" 2>&1 &
    sim_pid=$!
    for _ in $(seq 50); do
        port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$out")
        [ -n "$port" ] && return 0
        sleep 0.1
    done
    echo "the simulator did not start: $(cat "$out")" >&2
    return 1
}

stop_sim() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
        sim_pid=""
    fi
}
