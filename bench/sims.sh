# Sourced by the benchmarks that poll many servers: start_sims BIN DIR SERVERS BASE starts that
# many loopback simulators from port BASE on (20 players, a change every 10 s) and writes their
# list to DIR/config.cfg; their processes are in pids, ended by the cleanup trap it sets.
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT
start_sims() {
    local bin=$1 dir=$2 servers=$3 base=$4 i port
    : >"$dir/config.cfg"
    for i in $(seq 0 $((servers - 1))); do
        port=$((base + i))
        "$bin/igi2-sim" --port "$port" --players 20 --churn 10 --seed $((i + 1)) >/dev/null 2>&1 &
        pids+=($!)
        printf 'Server %02d\r\n127.0.0.1\r\n%s\r\n' "$((i + 1))" "$port" >>"$dir/config.cfg"
    done
}
