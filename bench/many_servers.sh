#!/usr/bin/env bash
# The window's cost of polling a list of servers: N simulators on loopback, the first shown
# (polled every 3 s) and the others asked behind it every 5 s, the window running offscreen for
# SECONDS. Prints one line: "cpu_percent rss_start_kb rss_end_kb log_bytes", the CPU share of
# one core and the resident memory measured from a 10 s warm-up to the end.
#   many_servers.sh BIN_DIR WORK_DIR SERVERS SECONDS
set -euo pipefail
bin=$(cd "$1" && pwd) work=$2 servers=$3 seconds=$4
dir="$work/many-$servers"
rm -rf "$dir" && mkdir -p "$dir/home" "$dir/config/Tallyhawk"
# shellcheck source=bench/sims.sh
. "$(dirname "$0")/sims.sh"
base=$((27400 + RANDOM % 2000))
start_sims "$bin" "$dir" "$servers" "$base"
cat >"$dir/config/Tallyhawk/Tallyhawk.conf" <<EOF
[poll]
otherServers=true
otherServersSeconds=5

[server]
host=@ByteArray(127.0.0.1)
name=@ByteArray(Server 01)
port=@ByteArray($base)
EOF
sleep 1
(cd "$dir" && HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" QT_QPA_PLATFORM=offscreen \
    exec "$bin/tallyhawk" >/dev/null 2>&1) &
app=$!
pids+=("$app")
ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
rss() { awk '/^VmRSS/ {print $2}' "/proc/$app/status"; }
sleep 10
start_ticks=$(ticks) start_rss=$(rss)
sleep "$seconds"
end_ticks=$(ticks) end_rss=$(rss)
hz=$(getconf CLK_TCK)
log_bytes=$(wc -c <"$dir/players.log" 2>/dev/null || echo 0)
awk -v a="$start_ticks" -v b="$end_ticks" -v hz="$hz" -v s="$seconds" -v r0="$start_rss" \
    -v r1="$end_rss" -v l="$log_bytes" 'BEGIN {printf "%.2f %d %d %d\n", (b - a) / hz / s * 100, r0, r1, l}'
