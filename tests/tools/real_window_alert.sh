#!/usr/bin/env bash
# The real window on a virtual X display, under a window manager (openbox), while the
# simulator's players come and go: a join while another window is active asks for attention, a
# join while the window itself is active does not. Qt asks the window manager to add
# _NET_WM_STATE_DEMANDS_ATTENTION; the ICCCM urgency hint in WM_HINTS counts as well.
#   real_window_alert.sh TALLYHAWK IGI2_SIM [KEEP_SCREENSHOT_AS]
set -euo pipefail
self=$(realpath "$0")

joins() { grep -c "$(printf '\tjoin\t')" "$dir/run/players.log" 2>/dev/null || true; }
urgent() { xprop -id "$wid" _NET_WM_STATE WM_HINTS | grep -qi -e DEMANDS_ATTENTION -e urgency; }
wait_for() {
    for _ in $(seq 150); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
more_joins_than() { [ "$(joins)" -gt "$1" ]; }

if [ "${1:-}" = --in-display ]; then
    app=$2 dir=$3
    openbox >"$dir/wm.out" 2>&1 &
    wm_pid=$!
    sleep 1
    (cd "$dir/run" && QT_QPA_PLATFORM=xcb exec "$app") >"$dir/app.out" 2>"$dir/app.err" &
    pid=$!
    xmessage -title other 'another window' &
    other_pid=$!
    trap 'kill "$pid" "$other_pid" "$wm_pid" 2>/dev/null || true' EXIT
    wid=$(xdotool search --sync --onlyvisible --name 'Querying IGI-2 Server')
    other=$(xdotool search --sync --onlyvisible --name '^other$')

    # The window active: two polls with joins and no call.
    xdotool windowactivate "$wid"
    wait_for more_joins_than 0 || exit 11
    n=$(joins)
    wait_for more_joins_than "$n" || exit 12
    ! urgent || exit 13

    # Another window active: the next join calls.
    xdotool windowactivate "$other"
    sleep 0.3
    n=$(joins)
    wait_for more_joins_than "$n" || exit 14
    wait_for urgent || exit 15
    xprop -id "$wid" _NET_WM_STATE >"$dir/hints.txt"
    import -window root "$dir/alert.png" 2>/dev/null || true
    exit 0
fi

app=$(realpath "$1")
sim=$2
keep=${3:-}
# shellcheck source=tests/tools/scratch.sh
. "$(dirname "$0")/scratch.sh"
fail_logs=(app.out app.err xvfb.err wm.out)
command -v openbox >/dev/null || { echo "SKIP: no window manager (openbox) to pass on the call"; exit 77; }

start_sim "$sim" "$dir/sim.out" --players 4 --churn 1 || fail "simulator did not start"
status=0
in_display "$app" "$dir" || status=$?
case "$status" in
0) ;;
13) fail "the window asked for attention while it was the active window" ;;
15) fail "a join while another window was active asked for no attention" ;;
*) fail "the check stopped at step $status" ;;
esac
if [ -n "$keep" ] && [ -s "$dir/alert.png" ]; then
    cp "$dir/alert.png" "$keep"
fi
echo "a join asked for attention while another window was active, and not while it was: $(tr '\n' ' ' <"$dir/hints.txt")"
