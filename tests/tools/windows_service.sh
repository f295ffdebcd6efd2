#!/usr/bin/env bash
# The recorder as Windows' service, under wine's service manager (services.exe), against the
# Windows simulator under wine:
#   - registered with its --config made absolute, it is started by `net start` and records;
#   - `net stop` (SERVICE_CONTROL_STOP) ends it within 2 s with its closing gap written, and
#     the manager says STOPPED; then it is removed and the manager knows it no more.
# Run by scripts/test-windows.sh with WINEPREFIX set.
#   windows_service.sh BIN   (BIN: the windows-core build's bin folder)
set -euo pipefail
bin=$(realpath "$1")
# shellcheck source=tests/tools/scratch.sh
. "$(dirname "$0")/scratch.sh"
fail_logs=(sim.out install.out qc.out start.out stop.out query.out service.out)
t=$'\t'
host="$bin/record-service-host.exe"
sc() { wine sc "$@" 2>&1 | tr -d '\r'; }
more_cleanup() { wine "$host" uninstall >/dev/null 2>&1 || true; }

printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$bin/igi2-sim.exe" >"$dir/sim"
chmod +x "$dir/sim"
start_sim "$dir/sim" "$dir/sim.out" --players 2 --churn 0 || fail "the simulator did not start"
mkdir -p "$dir/run"
printf 'Sim\r\n127.0.0.1\r\n%s\r\n' "$port" >"$dir/run/config.cfg"
log=$dir/run/players.log

(cd "$dir/run" && wine "$host" install config.cfg) >"$dir/install.out" 2>&1 ||
    fail "registering the service failed"
# Wine's sc has no qc: the manager's registry key says the same.
wine reg query 'HKLM\System\CurrentControlSet\Services\TallyhawkRecorder' 2>&1 |
    tr -d '\r' >"$dir/qc.out"
config=$(cd "$dir/run" && winepath -w config.cfg | tr -d '\r')
grep -qiF -- "record-service-host.exe --record --config $config --service" "$dir/qc.out" ||
    fail "the registered command line does not name $config"
grep -q "Start  *REG_DWORD  *0x2$" "$dir/qc.out" || fail "the service does not start with the machine"
grep -q 'NT AUTHORITY\\LocalService' "$dir/qc.out" || fail "the service's account"

wine net start TallyhawkRecorder >"$dir/start.out" 2>&1 || fail "net start failed"
for _ in $(seq 300); do
    grep -q "127.0.0.1:$port${t}seen${t}" "$log" 2>/dev/null && break
    sleep 0.1
done
grep -q "127.0.0.1:$port${t}seen${t}" "$log" 2>/dev/null || fail "the service recorded nothing"
sc query TallyhawkRecorder >"$dir/query.out"
grep -q "RUNNING" "$dir/query.out" || fail "the service is not RUNNING"

begin=$(date +%s%N)
wine net stop TallyhawkRecorder >"$dir/stop.out" 2>&1 || fail "net stop failed"
for _ in $(seq 50); do
    tail -n 1 "$log" | grep -q "${t}gap${t}.*${t}recorder stopped" && break
    sleep 0.1
done
took=$((($(date +%s%N) - begin) / 1000000))
tail -n 1 "$log" | grep -q "${t}gap${t}.*${t}recorder stopped" || fail "no closing gap"
[ "$took" -le 2000 ] || fail "the stop took $took ms"
sc query TallyhawkRecorder >"$dir/query.out"
grep -q "STOPPED" "$dir/query.out" || fail "the service is not STOPPED after net stop"

wine "$host" uninstall >"$dir/install.out" 2>&1 || fail "removing the service failed"
sc query TallyhawkRecorder >"$dir/query.out" || true
grep -q "RUNNING\|STOPPED" "$dir/query.out" && fail "the service is still registered"
echo "service: registered with $config, started by net start, recorded, stopped by net stop" \
    "in $took ms with its gap, removed"
