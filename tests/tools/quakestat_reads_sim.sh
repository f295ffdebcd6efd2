#!/usr/bin/env bash
# A general query tool (qstat's quakestat) reads the simulator's status reply: every player
# listed, with the counts the header announces.
set -euo pipefail
sim=$1
players=7
out=$(mktemp)
"$sim" --host 127.0.0.1 --port 0 --players "$players" --seed 3 >"$out" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -f "$out"' EXIT
for _ in $(seq 50); do
    grep -q listening "$out" && break
    sleep 0.1
done
port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$out")
[ -n "$port" ] || { echo "simulator did not start"; exit 1; }

reply=$(quakestat -gps "127.0.0.1:$port" -P -raw ';')
echo "$reply"
header=$(head -n 1 <<<"$reply")
IFS=';' read -r kind address name map max count _ <<<"$header"
[ "$kind" = GPS ] && [ "$address" = "127.0.0.1:$port" ] || { echo "no answer"; exit 1; }
[ "$count" = "$players" ] && [ "$max" -ge "$players" ] || { echo "header counts wrong"; exit 1; }
[ -n "$name" ] && [ -n "$map" ] || { echo "name or map missing"; exit 1; }
listed=$(tail -n +2 <<<"$reply" | grep -c ';')
[ "$listed" = "$players" ] || { echo "listed $listed players, expected $players"; exit 1; }
# Every player line: a name, then whole numbers for frags and ping.
tail -n +2 <<<"$reply" | awk -F';' '$1 == "" || $2 !~ /^-?[0-9]+$/ || $3 !~ /^[0-9]+$/ {bad=1} END {exit bad}'
echo "quakestat listed all $players players"
