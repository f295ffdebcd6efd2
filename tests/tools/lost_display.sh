#!/usr/bin/env bash
# The real window on a virtual X server (Xvfb, Qt's xcb platform) that goes away under it, as
# a display does when its session ends: Qt ends the program at once (exit 1), and on that way
# out the players log still gets its closing gap.
#   lost_display.sh TALLYHAWK IGI2_SIM
set -euo pipefail
app=$(realpath "$1")
sim=$2
# shellcheck source=tests/tools/scratch.sh
. "$(dirname "$0")/scratch.sh"
fail_logs=(sim.out app.out app.err xvfb.err)
xvfb_pid="" app_pid=""
more_cleanup() { kill -9 "$app_pid" "$xvfb_pid" 2>/dev/null || true; }
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(dirname "$0")/../lsan.supp:print_suppressions=0}
log=$dir/run/players.log
t=$'\t'

start_sim "$sim" "$dir/sim.out" --players 3 --churn 0 || fail "simulator did not start"
mkdir -p "$dir/run"
printf 'Sim\r\n127.0.0.1\r\n%s\r\n' "$port" >"$dir/run/config.cfg"

n=9873
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x600x24 -nolisten tcp >"$dir/xvfb.err" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
done
[ -e "/tmp/.X11-unix/X$n" ] || fail "Xvfb did not start"

(cd "$dir/run" && DISPLAY=":$n" QT_QPA_PLATFORM=xcb exec "$app") >"$dir/app.out" 2>"$dir/app.err" &
app_pid=$!
for _ in $(seq 200); do
    [ "$(grep -c "${t}seen${t}" "$log" 2>/dev/null)" = 3 ] && break
    sleep 0.1
done
[ "$(grep -c "${t}seen${t}" "$log" 2>/dev/null)" = 3 ] || fail "the window never logged its players"

kill "$xvfb_pid"
status=0
for _ in $(seq 200); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the window outlived its display by 20 s"
wait "$app_pid" || status=$?
[ "$status" -eq 1 ] || fail "without its display the window exited with $status, not 1"
grep -q 'X11 connection broke' "$dir/app.err" || fail "Qt did not say the connection broke"
tail -n 1 "$log" | grep -q "${t}gap${t}.*${t}program closed$" ||
    fail "the log does not end in a closing gap: $(tail -n 1 "$log")"
echo "the display went away: the window ended (exit 1) with its closing gap written"
