#!/usr/bin/env bash
# A general query tool (qstat's quakestat) reads the simulator's status reply: every player
# listed, with the counts the header announces.
set -euo pipefail
sim=$1
players=7
out=$(mktemp)
# shellcheck source=scripts/sim-on-loopback.sh
. "$(dirname "$0")/../../scripts/sim-on-loopback.sh"
trap 'stop_sim; rm -f "$out"' EXIT
start_sim "$sim" "$out" --players "$players" --seed 3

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
