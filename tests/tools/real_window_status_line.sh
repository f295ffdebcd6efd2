#!/usr/bin/env bash
# The real window on a virtual X display (Xvfb, Qt's xcb platform) while the simulator, a
# process of its own, goes silent and comes back: within three poll periods the status line
# takes its warning colour, and the next reply clears it. The colour is read from screenshots
# of the window. With a folder as third argument it also keeps the screenshots of the states,
# and one of a pause (Button2) during which the quiet probe hears the server (about 16 s more).
#   real_window_status_line.sh TALLYHAWK IGI2_SIM [SCREENSHOT_FOLDER]
set -euo pipefail
self=$(realpath "$0")
warning='#FFC84B'  # StatusLine::WarningColour

# Pixels of the warning colour in the window's screenshot $1.
warned() {
    convert "$1" -fill black +opaque "$warning" -fill white -opaque "$warning" \
        -format '%[fx:round(mean*w*h)]' info:
}

# Waits up to $2 ms for the warning to be there ($1 = 1) or gone ($1 = 0), taking screenshots of
# the window into $shot; prints the milliseconds it took.
wait_warning() {
    local want=$1 limit=$2 start now
    start=$(date +%s%N)
    while :; do
        import -window "$window" "$shot"
        now=$(( ($(date +%s%N) - start) / 1000000 ))
        if { [ "$want" = 1 ] && [ "$(warned "$shot")" -gt 50 ]; } ||
            { [ "$want" = 0 ] && [ "$(warned "$shot")" -eq 0 ]; }; then
            echo "$now"
            return 0
        fi
        [ "$now" -lt "$limit" ] || return 1
        sleep 0.2
    done
}

if [ "${1:-}" = --in-display ]; then
    app=$2 out=$3 dir=$4 keep=$5
    shot="$dir/shot.png"
    LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(dirname "$self")/../lsan.supp:print_suppressions=0} \
        QT_QPA_PLATFORM=xcb TALLYHAWK_EXIT_AFTER_FIRST_STATUS=120000 "$app" >"$out" 2>"$out.err" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        grep -qs '^first-status' "$out" && break
        sleep 0.1
    done
    grep -q '^first-status' "$out" || { echo "no first status" >&2; exit 1; }
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    sleep 1.2  # the status line's next refresh shows the reply
    wait_warning 0 2000 >/dev/null || { echo "a warning while the server answers" >&2; exit 1; }
    [ -z "$keep" ] || cp "$shot" "$keep/status-normal.png"
    echo silent >"$dir/sim.in"
    took=$(wait_warning 1 12000) || {
        [ -z "$keep" ] || cp "$shot" "$keep/failed.png"
        echo "no warning 12 s after the server went silent" >&2
        exit 1
    }
    echo "warned after $took ms" >"$dir/times"
    [ -z "$keep" ] || cp "$shot" "$keep/status-warning.png"
    echo normal >"$dir/sim.in"
    took=$(wait_warning 0 5000) || { echo "the warning stayed 5 s after the server answered" >&2; exit 1; }
    echo "cleared after $took ms" >>"$dir/times"
    if [ -n "$keep" ]; then
        # Button2 ("Pause") at 8, 48, 196 x 41 of the layout, scaled like the window.
        width=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
        x=$(awk -v w="$width" 'BEGIN {printf "%d", 100 * w / 1086}')
        y=$(awk -v w="$width" 'BEGIN {printf "%d", 68 * w / 1086}')
        xdotool mousemove --window "$window" "$x" "$y" click 1
        sleep 17  # the probe's first query comes 15 s into the pause
        import -window "$window" "$keep/status-paused.png"
    fi
    exit 0
fi

app=$(realpath "$1")
sim=$2
keep=${3:+$(realpath "$3")}
# shellcheck source=tests/tools/scratch.sh
. "$(dirname "$0")/scratch.sh"
fail_logs=(sim.out app.out app.out.err xvfb.err times)
more_cleanup() { exec 7>&- || true; }

mkfifo "$dir/sim.in"
exec 7<>"$dir/sim.in"
sim_input="$dir/sim.in"
start_sim "$sim" "$dir/sim.out" --players 6 --churn 0 --log "$dir/sim.log" ||
    fail "simulator did not start"
status=0
in_display "$app" "$dir/app.out" "$dir" "$keep" || status=$?
[ "$status" -eq 0 ] || fail "the window test failed ($status)"
grep -q 'now silent' "$dir/sim.out" || fail "the simulator did not go silent"
grep -q 'now normal' "$dir/sim.out" || fail "the simulator did not come back"
# Three poll periods (9 s) after the last reply, refreshed once a second, and a screenshot's
# time: 11 s at most.
warned_after=$(sed -n 's/warned after \([0-9]*\).*/\1/p' "$dir/times")
[ "$warned_after" -le 11000 ] || fail "warned only after $warned_after ms"
cat "$dir/times"
echo "the status line warned while the simulator was silent and cleared when it answered"
