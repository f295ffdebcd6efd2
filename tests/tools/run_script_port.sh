#!/usr/bin/env bash
# ./run.sh and its simulator's port, run from a copy in a scratch folder with the programs
# already built (--bin). On a port that another simulator holds it says so and ends before the
# window; on a free one its simulator listens there, and is stopped when run.sh ends (here at the
# display check). On the offscreen platform, told to end after its first status, the window
# polls the port it was given, from a list of its own; a list already there is left as it was.
#   run_script_port.sh RUN_SH BIN_DIR
set -euo pipefail
run_sh=$(realpath "$1")
bin=$(realpath "$2")
# shellcheck source=tests/tools/scratch.sh
. "$(dirname "$0")/scratch.sh"
fail_logs=(out err)
cp "$run_sh" "$dir/run.sh"

# run [NAME=VALUE...] -- RUN_SH_ARGS...: no display unless one is given; sets $status.
run() {
    local vars=()
    while [ "$1" != -- ]; do
        vars+=("$1")
        shift
    done
    shift
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${vars[@]}" \
        timeout 60 "$dir/run.sh" --bin "$bin" "$@" >"$dir/out" 2>"$dir/err" || status=$?
}

# Another simulator holds the port.
start_sim "$bin/igi2-sim" "$dir/holder.out" || fail "the holding simulator did not start"
run -- --port "$port"
[ "$status" -ne 0 ] || fail "run.sh went on with port $port taken"
grep -qx "run.sh: port $port on 127.0.0.1 is already in use; choose another with --port" \
    "$dir/err" || fail "no word of the port in use"
! grep -q "No display" "$dir/err" || fail "run.sh went on past the simulator's failure"
[ ! -e "$dir/run/port-$port/config.cfg" ] || fail "a list was written for a port in use"
stop_sim

# The port is free now: the simulator listens on it until run.sh stops at the display check.
run -- --port "$port"
[ "$status" -eq 1 ] || fail "run.sh without a display ended with $status"
grep -qx "igi2-sim listening on 127.0.0.1:$port" "$dir/out" || fail "no simulator on $port"
grep -q "No display found" "$dir/err" || fail "no word of the display"
"$bin/igi2-sim" --host 127.0.0.1 --port "$port" >"$dir/again.out" 2>&1 &
again=$!
for _ in $(seq 50); do
    grep -q 'listening on' "$dir/again.out" && break
    kill -0 "$again" 2>/dev/null || break
    sleep 0.1
done
kill "$again" 2>/dev/null || true
wait "$again" 2>/dev/null || true
grep -q 'listening on' "$dir/again.out" || fail "run.sh left port $port taken: $(cat "$dir/again.out")"

# The window polls the given port from run/port-N/config.cfg, written for it.
run QT_QPA_PLATFORM=offscreen TALLYHAWK_EXIT_AFTER_FIRST_STATUS=0 -- --port "$port"
[ "$status" -eq 0 ] || fail "the window ended with $status"
grep -qx "Memo1|Port: $port" "$dir/out" || fail "the window did not poll port $port"
[ "$(cat "$dir/run/port-$port/config.cfg")" = $'Simulator\r\n127.0.0.1\r\n'"$port"$'\r' ] ||
    fail "the list of port $port is not the simulator's"
[ ! -e "$dir/run/config.cfg" ] || fail "run/config.cfg was written for another port"

# A list already there stays byte for byte, and run.sh says where the window starts.
mine=$'Mine\r\nlocalhost\r\n'"$port"$'\r\nOther\r\n127.0.0.1\r\n1\r\n'
printf '%s' "$mine" >"$dir/run/port-$port/config.cfg"
run QT_QPA_PLATFORM=offscreen TALLYHAWK_EXIT_AFTER_FIRST_STATUS=0 -- --port "$port"
[ "$status" -eq 0 ] || fail "the window on the user's list ended with $status"
[ "$(cat "$dir/run/port-$port/config.cfg"; echo .)" = "$mine." ] || fail "the user's list changed"
grep -q "the window starts on the first server of .*port-$port/config.cfg" "$dir/err" ||
    fail "no word of where the window starts"
echo "run.sh refused port $port while it was taken, freed it at its end and polled it"
