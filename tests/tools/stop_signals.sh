#!/usr/bin/env bash
# The real program (offscreen) on the simulator, ended by the system, as a logout or a shutdown
# ends it, and started again:
#   - SIGTERM ends it as a window close does: exit 0, the players log ends in its gap;
#   - a restart 5 s later (the log's times moved back 5 minutes, as if it were 5 minutes) after
#     a SIGKILL: its start-up gap says "not watching since" the killed run's last line, and
#     --history ends the player's session there, "until at least", not at the restart;
#   - a second copy in the same folder, polling the same server, writes no start-up gap, no
#     stop gap and none of its lines while the first still polls it; the first writes its own
#     gap when it stops.
#   stop_signals.sh TALLYHAWK IGI2_SIM
set -euo pipefail
app=$(realpath "$1")
sim=$2
# shellcheck source=tests/tools/scratch.sh
. "$(dirname "$0")/scratch.sh"
fail_logs=(sim.out app1.err app2.err app3.err log.txt)
pids=()
more_cleanup() { for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; }
export TZ=UTC LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(dirname "$0")/../lsan.supp:print_suppressions=0}
log=$dir/run/players.log
t=$'\t'

printf 'join 192.0.2.10:1000 IGI Kite\njoin 192.0.2.11:1001 Consp Night Owl\n' >"$dir/roster"
start_sim "$sim" "$dir/sim.out" --roster "$dir/roster" --churn 0 || fail "simulator did not start"
mkdir -p "$dir/run"
printf 'Sim\r\n127.0.0.1\r\n%s\r\n' "$port" >"$dir/run/config.cfg"

# start NAME: the program in the run folder, its pid in $started.
start() {
    (cd "$dir/run" && QT_QPA_PLATFORM=offscreen exec "$app") >"$dir/$1.out" 2>"$dir/$1.err" &
    started=$!
    pids+=("$started")
}
count() {
    local n
    n=$(grep -c "$1" "$log" 2>/dev/null) || true
    echo "${n:-0}"
}
# wait_count PATTERN N: until the log has N lines matching PATTERN (20 s at most).
wait_count() {
    for _ in $(seq 200); do
        [ "$(count "$1")" -ge "$2" ] && return 0
        sleep 0.1
    done
    cp "$log" "$dir/log.txt" 2>/dev/null || true
    fail "the log never had $2 lines matching '$1'"
}
# stop SIGNAL PID: sends it and waits; the exit status in $status.
stop() {
    kill -s "$1" "$2"
    status=0
    { wait "$2"; } 2>/dev/null || status=$?
}
# Every time in the log (a line's, and a gap's "since" at its end) moved back by SECONDS.
earlier() { date -u -d "@$(($(date -u -d "$1" +%s) - $2))" +%Y-%m-%dT%H:%M:%S+00:00; }
move_back() {
    local seconds=$1 line first rest stamp='^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}\+00:00$'
    : >"$log.moved"
    while IFS= read -r line; do
        first=${line%%"$t"*} rest=${line#*"$t"}
        if [[ $first =~ $stamp ]]; then
            first=$(earlier "$first" "$seconds")
        fi
        if [[ $rest =~ ^(.*since )([^ ]{25})$ ]]; then
            local head=${BASH_REMATCH[1]} since=${BASH_REMATCH[2]}
            [[ $since =~ $stamp ]] && rest=$head$(earlier "$since" "$seconds")
        fi
        printf '%s\t%s\n' "$first" "$rest" >>"$log.moved"
    done <"$log"
    mv "$log.moved" "$log"
    chmod 600 "$log"
}
last_time() { tail -n 1 "$log" | cut -f1; }

# 1. SIGTERM after the first polls: the gap is written and flushed, the exit is clean.
start app1
wait_count "${t}seen${t}" 2
sleep 3
stop TERM "$started"
[ "$status" -eq 0 ] || fail "SIGTERM: the program exited with $status"
tail -n 1 "$log" | grep -q "${t}gap${t}.*${t}program closed$" || fail "SIGTERM: no closing gap"
closed1=$(last_time)

# 2. Five minutes later, killed outright after its first polls: no gap of its own.
move_back 300
sleep 5
start app2
wait_count "${t}seen${t}" 4
sleep 4 # two more polls that change nothing: no line
stop KILL "$started"
last2=$(last_time)
tail -n 1 "$log" | grep -q "${t}seen${t}" || fail "SIGKILL: its last line is no seen line"
move_back 300
last2=$(earlier "$last2" 300)
closed1=$(earlier "$closed1" 600)

# 3. Five minutes later again: the start-up gap names the killed run's last line.
start app3
wait_count "not watching since $last2" 1
wait_count "${t}seen${t}" 6
stop TERM "$started"
[ "$status" -eq 0 ] || fail "SIGTERM: the program exited with $status"
cp "$log" "$dir/log.txt"
[ -n "${KEEP_LOG:-}" ] && cp "$log" "$KEEP_LOG"

history=$(cd "$dir/run" && "$app" --history kite) || fail "--history kite found nothing"
sessions=$(grep "^session${t}" <<<"$history")
[ "$(wc -l <<<"$sessions")" -eq 3 ] || fail "Kite has not three sessions: $history"
sed -n 1p <<<"$sessions" | grep -q "${t}until at least $closed1${t}" ||
    fail "the first session does not end at the SIGTERM's gap ($closed1): $history"
sed -n 2p <<<"$sessions" | grep -q "${t}until at least $last2${t}" ||
    fail "the killed run's session does not end at its last line ($last2): $history"
online=$(grep "^player${t}" <<<"$history" | grep -oE 'online at least [0-9]+:[0-9]{2}:[0-9]{2}')
minutes=$(cut -d: -f2 <<<"${online##* }")
hours=${online##* }
hours=${hours%%:*}
if [ "$hours" -ne 0 ] || [ "$minutes" -ge 2 ]; then
    fail "the ten unwatched minutes count as online ($online): $history"
fi

# 4. Two copies in one folder polling the same server.
before=$(count "${t}gap${t}")
seen=$(count "${t}seen${t}")
start app1
first=$started
wait_count "${t}seen${t}" $((seen + 2))
wait_count "${t}gap${t}" $((before + 1)) # the first copy's start-up gap
start app2
second=$started
sleep 4 # the second copy polls too, and leaves the server's lines to the first
cp "$log" "$dir/log.txt"
[ "$(count "${t}seen${t}")" -eq $((seen + 2)) ] ||
    fail "the second copy wrote lines of the server the first records"
[ "$(count "${t}gap${t}")" -eq $((before + 1)) ] ||
    fail "the second copy wrote a start-up gap for the server the first polls"
stop TERM "$second"
[ "$status" -eq 0 ] || fail "SIGTERM: the second copy exited with $status"
cp "$log" "$dir/log.txt"
[ "$(count "${t}gap${t}")" -eq $((before + 1)) ] ||
    fail "the second copy wrote a stop gap for the server the first still polls"
stop TERM "$first"
[ "$status" -eq 0 ] || fail "SIGTERM: the first copy exited with $status"
tail -n 1 "$log" | grep -q "${t}gap${t}.*${t}program closed$" || fail "the first copy wrote no gap"
echo "SIGTERM wrote the closing gap; after a SIGKILL and a restart the session ended at the" \
    "killed run's last line ($last2), $online in all; a second copy wrote no gap and no" \
    "line for the server the first polled"
