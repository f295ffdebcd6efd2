#!/usr/bin/env bash
# The real window on a virtual X display (Xvfb, Qt's xcb platform) while the simulator, a
# process of its own, is made to misbehave from outside: it starts with its port closed, so the
# window's first polls are refused and it writes its wait lines, and a line on the simulator's
# standard input sets it back to normal while the window runs; the window then shows the status.
# Memo1 is read back as a user would, by selecting it all and copying it to the clipboard.
#   real_window_misbehaving_sim.sh TALLYHAWK IGI2_SIM [KEEP_SCREENSHOT_AS]
set -euo pipefail
self=$(realpath "$0")

# Inside the virtual display: start the window, read its information box after two refused
# polls, tell the simulator to go back to normal, and wait for the first status.
if [ "${1:-}" = --in-display ]; then
    app=$2 out=$3 dir=$4
    LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(dirname "$self")/../lsan.supp:print_suppressions=0} \
        QT_QPA_PLATFORM=xcb TALLYHAWK_EXIT_AFTER_FIRST_STATUS=500 "$app" >"$out" 2>"$out.err" &
    pid=$!
    # Polls come at once and then every three seconds: wait for the second one's wait line,
    # reading Memo1 (at 8,95, 194 x 195 in the window) as a user would copy it.
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    for _ in $(seq 40); do
        xdotool mousemove --window "$window" 100 190 click 1
        timeout 5 xdotool windowfocus --sync "$window" key ctrl+a ctrl+c || true
        timeout 5 xclip -o -selection clipboard >"$dir/memo-closed.txt" 2>"$dir/xclip.err" || true
        grep -qF '(1)' "$dir/memo-closed.txt" && break
        sleep 0.3
    done
    import -window root "$dir/closed.png"
    date +%s%N >"$dir/normal-at"
    echo normal >"$dir/sim.in"
    for _ in $(seq 100); do
        grep -q '^first-status' "$out" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    status=0
    wait "$pid" || status=$?
    exit "$status"
fi

app=$(realpath "$1")
sim=$2
keep=${3:-}
# shellcheck source=tests/tools/scratch.sh
. "$(dirname "$0")/scratch.sh"
fail_logs=(sim.out sim.log app.out app.out.err xvfb.err memo-closed.txt xclip.err)
more_cleanup() { exec 7>&- || true; }

# The simulator reads its standard input from a pipe that this script keeps open.
mkfifo "$dir/sim.in"
exec 7<>"$dir/sim.in"
sim_input="$dir/sim.in"
start_sim "$sim" "$dir/sim.out" --players 4 --churn 0 --misbehave closed --log "$dir/sim.log" ||
    fail "simulator did not start"
grep -q 'now closed' "$dir/sim.out" || fail "the simulator did not close its port"

status=0
in_display "$app" "$dir/app.out" "$dir" || status=$?
out="$dir/app.out"
[ "$status" -eq 0 ] || fail "the window exited with $status"

# While the port was closed: the two refused polls' wait lines, and no status.
memo=$(tr -d '\r' <"$dir/memo-closed.txt")
expected=$'Wait..............................(0)\nWait..............................(1)'
[ "$memo" = "$expected" ] || fail "Memo1 while the port was closed: \"$memo\""
[ -s "$dir/closed.png" ] || fail "no screenshot"

# Back to normal: the status came after the simulator was told, and shows its information.
grep -q 'now normal' "$dir/sim.out" || fail "the simulator did not go back to normal"
grep -q '^first-status' "$out" || fail "the window never showed a status"
shown=$(sed -n 's/^first-status .*clock-ns=\([0-9]*\).*/\1/p' "$out")
told=$(cat "$dir/normal-at")
[ "$shown" -gt "$told" ] || fail "status shown at $shown, before the simulator was told at $told"
for line in "Info of server :" "Name : Tallyhawk sim | IGI-2 objective" "Port: $port" \
    "Players Number:4/32"; do
    grep -aqxF "Memo1|$line" "$out" || fail "information box lacks \"$line\""
done
# The simulator never saw a query before it opened its port again.
first_query=$(grep -n "recv 127.0.0.1:[0-9]* \\\\status\\\\" "$dir/sim.log" | head -n 1 | cut -d: -f1)
reopened=$(grep -n 'misbehaviour: normal' "$dir/sim.log" | cut -d: -f1)
[ -n "$first_query" ] || fail "the simulator got no query"
[ -n "$reopened" ] || fail "the simulator's log does not show it going back to normal"
if [ "$first_query" -lt "$reopened" ]; then
    fail "queries reached the simulator while its port was closed"
fi
if [ -n "$keep" ]; then
    cp "$dir/closed.png" "$keep"
fi
echo "the real window rode out a closed port of 127.0.0.1:$port and showed the status after"
