#!/usr/bin/env bash
# `tallyhawk --record` as a child process with no display, against two simulators:
#   - each one's join lands in players.log under its own host:port, with the address for the
#     server it logs in to (a passwords file of mode 600) and none for the other;
#   - a watched player's join is a notice on stderr naming the server;
#   - SIGTERM ends it with status 0 within 2 s, a "recorder stopped" gap for each server;
#   - a passwords file readable by others (0644) is refused, naming it, printing no password.
#   record_servers.sh TALLYHAWK IGI2_SIM
set -euo pipefail
app=$(realpath "$1")
sim=$2
# shellcheck source=tests/tools/scratch.sh
. "$(dirname "$0")/scratch.sh"
fail_logs=(simA.out simB.out rec.err log.txt)
export TZ=UTC LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(dirname "$0")/../lsan.supp:print_suppressions=0}
run=$dir/run
log=$run/players.log
t=$'\t'
mkdir -p "$run"

# Two simulators, each told who joins through a FIFO of its own, held open both ways so that
# neither end waits for the other.
pidA=""
more_cleanup() {
    [ -n "$pidA" ] && kill "$pidA" 2>/dev/null || true
    [ -n "${rec:-}" ] && kill -9 "$rec" 2>/dev/null || true
}
mkfifo "$dir/inA" "$dir/inB"
exec 3<>"$dir/inA" 4<>"$dir/inB"
sim_input=$dir/inA start_sim "$sim" "$dir/simA.out" --players 1 --churn 0 --password 'se cret' ||
    fail "simulator A did not start"
pidA=$sim_pid portA=$port
sim_input=$dir/inB start_sim "$sim" "$dir/simB.out" --players 1 --churn 0 ||
    fail "simulator B did not start"
portB=$port
[ -n "$portA" ] && [ -n "$portB" ] || fail "no ports: '$portA' '$portB'"
printf 'A\r\n127.0.0.1\r\n%s\r\nB\r\n127.0.0.1\r\n%s\r\n' "$portA" "$portB" >"$run/config.cfg"
printf 'kind\tname or address\twatched\tnote\nname\tRusty\tyes\tteamkills\n' >"$run/players.notes"
printf '127.0.0.1:%s\tse cret\n' "$portA" >"$dir/passwords"
chmod 600 "$dir/passwords"

count() {
    local n
    n=$(grep -c "$1" "$2" 2>/dev/null) || true
    echo "${n:-0}"
}
# wait_for PATTERN FILE: until FILE has a line matching PATTERN (30 s at most).
wait_for() {
    for _ in $(seq 300); do
        [ "$(count "$1" "$2")" -ge 1 ] && return 0
        sleep 0.1
    done
    cp "$log" "$dir/log.txt" 2>/dev/null || true
    fail "$2 never had a line matching '$1'"
}

# 1. Recording both, with no display and no platform.
(cd "$run" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" --record \
    --period 5 --passwords "$dir/passwords") 2>"$dir/rec.err" &
rec=$!
wait_for "127.0.0.1:$portA${t}seen${t}" "$log"
wait_for "127.0.0.1:$portB${t}seen${t}" "$log"
echo "join 192.0.2.10:1000 IGI Kite" >&3
echo "join 192.0.2.20:2000 Consp Rusty" >&4
wait_for "127.0.0.1:$portA${t}join${t}[0-9]*${t}Kite${t}IGI${t}#[0-9]* 192.0.2.10:1000${t}" "$log"
wait_for "127.0.0.1:$portB${t}join${t}[0-9]*${t}Rusty${t}Consp${t}${t}" "$log"
wait_for "^Watched: Rusty joined Tallyhawk sim" "$dir/rec.err"
grep "Watched: Rusty" "$dir/rec.err" | grep -q "teamkills" || fail "the notice has no note"

# stop SIGNAL: the recorder ends with status 0 within 2 s, a closing gap for each server last.
stop() {
    local start status=0
    start=$(date +%s%N)
    kill -s "$1" "$rec"
    wait "$rec" || status=$?
    rec=""
    took=$((($(date +%s%N) - start) / 1000000))
    [ "$status" -eq 0 ] || fail "SIG$1: the recorder exited with $status"
    [ "$took" -le 2000 ] || fail "SIG$1: the recorder took $took ms to end"
    for p in "$portA" "$portB"; do
        tail -n 2 "$log" | grep -q "127.0.0.1:$p${t}gap${t}.*${t}recorder stopped$" ||
            fail "SIG$1: no closing gap for 127.0.0.1:$p"
    done
}

# 2. SIGTERM, then SIGHUP after a new start that saw both servers again.
stop TERM
termTook=$took
seen=$(count "${t}seen${t}" "$log")
(cd "$run" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$app" --record --period 5 --quiet) \
    2>"$dir/rec2.err" &
rec=$!
for _ in $(seq 300); do
    [ "$(count "${t}seen${t}" "$log")" -ge $((seen + 4)) ] && break
    sleep 0.1
done
[ "$(count "${t}seen${t}" "$log")" -ge $((seen + 4)) ] || fail "the second start saw no one"
stop HUP
grep -q "se cret" "$dir/rec.err" "$log" && fail "the password was written"

# 3. A passwords file others may read is refused, and nothing is recorded.
chmod 644 "$dir/passwords"
lines=$(wc -l <"$log")
status=0
(cd "$run" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$app" --record \
    --passwords "$dir/passwords") 2>"$dir/rec.err" || status=$?
[ "$status" -eq 1 ] || fail "a passwords file of mode 0644: exit $status"
grep -q "passwords file '$dir/passwords'.*mode is 0644" "$dir/rec.err" ||
    fail "the refusal does not name the file and its mode: $(cat "$dir/rec.err")"
grep -q "se cret" "$dir/rec.err" && fail "the refusal printed the password"
[ "$(wc -l <"$log")" -eq "$lines" ] || fail "the refused start wrote to the log"
echo "recorded both servers (joins, addresses of the one logged in, a watched notice), ended" \
    "by SIGTERM in $termTook ms and SIGHUP in $took ms with a gap each; a passwords file of mode 0644 refused"
