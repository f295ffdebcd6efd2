#!/usr/bin/env bash
# The real window on a virtual X display, driven with xdotool as a person would: logs in to the
# simulator, repeats a block of five commands every second, and while the window waits out the
# four-second pause after the fifth command, another window covers part of it and goes away
# again. A screenshot taken in that same pause must show the uncovered part repainted.
#   window_repaints.sh TALLYHAWK IGI2_SIM [KEEP_SCREENSHOT_AS]
set -euo pipefail
self=$(realpath "$0")

# Places in the window are given for 106 pixels per inch; the window is scaled to the screen.
at() { awk -v f="$scale" -v x="$1" -v y="$2" 'BEGIN {printf "%d %d", x * f, y * f}'; }
click() {
    # shellcheck disable=SC2046
    xdotool mousemove --sync $(at "$1" "$2") click 1
    sleep 0.2
}
# The region a covering window takes and the screenshots compare: inside the IGI team table.
region() { echo "$(at 520 160 | tr ' ' x)+$(at 240 40 | tr ' ' +)"; }
sim_has() { grep -q "recv 127.0.0.1:[0-9]* /$1\$" "$dir/sim.log"; }
wait_for() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

if [ "${1:-}" = --in-display ]; then
    app=$2 dir=$3
    QT_QPA_PLATFORM=xcb "$app" >"$dir/app.out" 2>"$dir/app.err" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    wid=$(xdotool search --sync --onlyvisible --name 'Querying IGI-2 Server')
    width=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
    scale=$(awk -v w="$width" 'BEGIN {print w / 1086}')
    wait_for grep -q 'recv 127.0.0.1:[0-9]* \\status\\' "$dir/sim.log" || exit 11

    click 935 39 # the password edit
    xdotool type --delay 20 letmein
    click 892 61 # Login
    wait_for grep -q 'accepted' "$dir/sim.log" || exit 12
    click 966 340 # the commands to repeat
    for n in 1 2 3 4 5; do
        xdotool type --delay 20 "say $n"
        [ "$n" -eq 5 ] || xdotool key Return
    done
    click 896 440 # the interval
    xdotool key ctrl+a
    xdotool type 1
    click 1019 438 # OK: every second from now

    # The fifth command starts the pause; the drains of the four before it came first.
    wait_for sim_has 'say 5' || exit 13
    import -window root -crop "$(region)" +repage "$dir/before-table.png"
    display -size "$(at 520 160 | tr ' ' x)" -geometry "$(region)" -title cover 'xc:#d02090' &
    cover=$!
    xdotool search --sync --onlyvisible --name cover >/dev/null
    sleep 0.4
    import -window root -crop "$(region)" +repage "$dir/covered-table.png"
    kill "$cover"
    wait "$cover" 2>/dev/null || true
    sleep 0.5
    import -window root -crop "$(region)" +repage "$dir/after-table.png"
    import -window root "$dir/after.png"
    # Still inside the pause: nothing was sent since the fifth command.
    [ "$(grep -c 'recv 127.0.0.1:[0-9]* /say' "$dir/sim.log")" -eq 5 ] || exit 14
    exit 0
fi

app=$(realpath "$1")
sim=$2
keep=${3:-}
# shellcheck source=tests/tools/scratch.sh
. "$(dirname "$0")/scratch.sh"
fail_logs=(app.out app.err xvfb.err sim.log)

start_sim "$sim" "$dir/sim.out" --players 12 --churn 0 --password letmein --log "$dir/sim.log" ||
    fail "simulator did not start"
status=0
in_display "$app" "$dir" || status=$?
[ "$status" -eq 0 ] || fail "driving the window stopped at step $status"

# The table region as the window showed it before, while covered, and after the cover left.
covered=$(compare -metric AE "$dir/before-table.png" "$dir/covered-table.png" null: 2>&1 || true)
[ "${covered%% *}" -gt 1000 ] || fail "the cover did not show over the table ($covered pixels)"
left=$(compare -metric AE "$dir/before-table.png" "$dir/after-table.png" null: 2>&1 || true)
[ "${left%% *}" -lt 50 ] ||
    fail "$left pixels of the table were not repainted during the pause"
# What the window kept as it went, in the scratch HOME: the typed block, never the password.
kept="$XDG_CONFIG_HOME/Tallyhawk/Tallyhawk.conf"
[ -s "$kept" ] || fail "the window kept no settings in $kept"
grep -q 'say 5' "$kept" || fail "the repeated block was not kept: $(cat "$kept")"
! grep -q letmein "$kept" || fail "the settings hold the password"
[ ! -e "$XDG_CONFIG_HOME/Unknown Organization" ] || fail "settings went to Unknown Organization"
if [ -n "$keep" ]; then
    cp "$dir/after.png" "$keep"
fi
echo "the window repainted the uncovered table during the pause of a repeated batch"
