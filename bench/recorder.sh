#!/usr/bin/env bash
# The recorder's cost of recording a list of servers: N simulators on loopback, started as
# many_servers.sh starts them (20 players, a join or a leave every 10 s each), and
# `tallyhawk --record --period PERIOD` with no display, measured for SECONDS after a warm-up of
# 15 s (its first round of polls and the first reply's players), then ended with SIGTERM.
# Prints one line: "cpu_seconds peak_rss_kb log_bytes closing_gaps stop_ms exit_status", the
# CPU time and the growth of players.log over the SECONDS, the resident peak of the whole run,
# and how many servers got their `recorder stopped` gap from the SIGTERM, and how long it took.
#   recorder.sh BIN_DIR WORK_DIR SERVERS SECONDS PERIOD
set -euo pipefail
bin=$(cd "$1" && pwd) work=$2 servers=$3 seconds=$4 period=$5
dir="$work/recorder-$servers"
rm -rf "$dir" && mkdir -p "$dir"
# shellcheck source=bench/sims.sh
. "$(dirname "$0")/sims.sh"
base=$((29400 + RANDOM % 2000))
start_sims "$bin" "$dir" "$servers" "$base"
sleep 1
(cd "$dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/tallyhawk" \
    --record --period "$period" >/dev/null 2>"$dir/recorder.err") &
rec=$!
pids+=("$rec")
ticks() { awk '{print $14 + $15}' "/proc/$rec/stat"; }
log_size() { wc -c <"$dir/players.log" 2>/dev/null || echo 0; }
sleep 15
start_ticks=$(ticks) start_log=$(log_size)
sleep "$seconds"
end_ticks=$(ticks) end_log=$(log_size)
peak_kb=$(awk '/^VmHWM/ {print $2}' "/proc/$rec/status")

begin=$(date +%s%N)
kill -TERM "$rec"
status=0
wait "$rec" || status=$?
stop_ms=$((($(date +%s%N) - begin) / 1000000))
# The servers whose last line is the recorder's own closing gap.
gaps=$(tail -c +$((end_log + 1)) "$dir/players.log" |
    awk -F'\t' '$4 == "gap" && $NF ~ /^recorder stopped/ {seen[$3] = 1} END {print length(seen)}')
hz=$(getconf CLK_TCK)
awk -v a="$start_ticks" -v b="$end_ticks" -v hz="$hz" -v p="$peak_kb" -v l="$((end_log - start_log))" \
    -v g="$gaps" -v ms="$stop_ms" -v s="$status" \
    'BEGIN {printf "%.2f %d %d %d %d %d\n", (b - a) / hz, p, l, g, ms, s}'
