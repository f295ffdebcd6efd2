#!/usr/bin/env bash
# Inside an X display (xvfb-run): runs COMMAND, waits for a box with the program's title
# "Tallyhawk.      " to show, closes it with Return as a user would, and exits with the
# command's exit status, or 124 when no box came. With STATUS_FILE set, the command's status
# (or 124) is also written there: xvfb-run's own exit status can be that of its clean-up.
#   error_box.sh STDERR_FILE COMMAND...
set -euo pipefail
err=$1
shift
"$@" 2>"$err" &
pid=$!
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tallyhawk\.      $' | head -n 1) || true
if [ -z "$box" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -z "${STATUS_FILE:-}" ] || echo 124 >"$STATUS_FILE"
    exit 124
fi
timeout 5 xdotool windowfocus --sync "$box" key Return
status=0
wait "$pid" || status=$?
[ -z "${STATUS_FILE:-}" ] || echo "$status" >"$STATUS_FILE"
exit "$status"
