#!/usr/bin/env bash
# The packed tallyhawk.exe's recorder under wine, against two Linux simulators on loopback:
#   - `--record` from a scratch folder logs both servers' players under their host:port;
#   - Ctrl+C on its terminal, which wine's console turns into CTRL_C_EVENT, ends it with status 0
#     within 2 s and a `recorder stopped` gap each (a SIGINT to its process does not: wine's
#     handler of it reaches no console handler of a program started with no terminal);
#   - `--record --install` registers TallyhawkRecorder with its --config made absolute, and
#     `--uninstall` removes it;
#   - `--test-alert` reaches a web service of this script's on 127.0.0.1 over http.
# Run by windows.sh with WINEPREFIX set.
#   windows_record.sh TALLYHAWK_EXE IGI2_SIM
set -euo pipefail
app=$(realpath "$1")
sim=$(realpath "$2")
# shellcheck source=tests/tools/scratch.sh
. "$(dirname "$0")/scratch.sh"
fail_logs=(simA.out rec.out reg.out install.out alert.out hook.out)
t=$'\t'
run=$dir/run
log=$run/players.log
mkdir -p "$run"
pidA="" rec="" hook=""
more_cleanup() {
    [ -n "$pidA" ] && kill "$pidA" 2>/dev/null || true
    [ -n "$rec" ] && kill -9 "$rec" 2>/dev/null || true
    [ -n "$hook" ] && kill "$hook" 2>/dev/null || true
    (cd "$run" 2>/dev/null && wine "$app" --record --uninstall) >/dev/null 2>&1 || true
}

start_sim "$sim" "$dir/simA.out" --players 2 --churn 0 || fail "simulator A did not start"
pidA=$sim_pid portA=$port
start_sim "$sim" "$dir/simB.out" --players 3 --churn 0 || fail "simulator B did not start"
portB=$port
printf 'A\r\n127.0.0.1\r\n%s\r\nB\r\n127.0.0.1\r\n%s\r\n' "$portA" "$portB" >"$run/config.cfg"

# lines PATTERN: how many lines of players.log match.
lines() {
    local n
    n=$(grep -c "$1" "$log" 2>/dev/null) || true
    echo "${n:-0}"
}
# until_lines PATTERN COUNT TENTHS: true once players.log has COUNT such lines.
until_lines() {
    for _ in $(seq "$3"); do
        [ "$(lines "$1")" -ge "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

# 1. Recording, on a terminal of its own (a pseudo-terminal through script), whose keys come
# from a FIFO held open both ways: wine's console reads them as a Windows console would.
mkfifo "$dir/keys"
exec 3<>"$dir/keys"
(cd "$run" && exec script -qfec "wine '$app' --record --period 5" /dev/null) <"$dir/keys" \
    >"$dir/rec.out" 2>&1 &
rec=$!
until_lines "127.0.0.1:$portA${t}seen${t}" 2 300 || fail "server A's players are not in players.log"
until_lines "127.0.0.1:$portB${t}seen${t}" 3 100 || fail "server B's players are not in players.log"

# 2. Ctrl+C typed on that terminal.
begin=$(date +%s%N)
printf '\003' >&3
status=0
for _ in $(seq 50); do
    kill -0 "$rec" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$rec" 2>/dev/null && fail "the recorder was still running 5 s after Ctrl+C"
wait "$rec" || status=$?
rec=""
took=$((($(date +%s%N) - begin) / 1000000))
[ "$status" -eq 0 ] || fail "after Ctrl+C the recorder exited with $status"
[ "$took" -le 2000 ] || fail "the recorder took $took ms to end"
for p in "$portA" "$portB"; do
    [ "$(lines "127.0.0.1:$p${t}gap${t}.*${t}recorder stopped")" -eq 1 ] ||
        fail "server $p has no closing gap"
done
echo "recorder: both servers' players logged, Ctrl+C ended it in $took ms with status 0" \
    "and a closing gap each"

# 3. The service's registration: wine's sc has no qc, the manager's registry key says the same.
(cd "$run" && wine "$app" --record --install --config config.cfg --period 20) >"$dir/install.out" 2>&1 ||
    fail "--install failed"
key='HKLM\System\CurrentControlSet\Services\TallyhawkRecorder'
wine reg query "$key" 2>&1 | tr -d '\r' >"$dir/reg.out"
config=$(cd "$run" && winepath -w config.cfg | tr -d '\r')
grep -qiF -- "tallyhawk.exe --record --config $config --period 20 --service" "$dir/reg.out" ||
    fail "the registered command line does not name $config and the period"
command=$(sed -n 's/^ *ImagePath *REG_[A-Z_]* *//p' "$dir/reg.out" | head -n 1)
(cd "$run" && wine "$app" --record --uninstall) >"$dir/install.out" 2>&1 || fail "--uninstall failed"
wine reg query "$key" >"$dir/reg.out" 2>&1 && fail "the service is still registered"
echo "service: --install registered '$command', --uninstall removed it"

# 4. A test alert to a web service on loopback that answers 204 to a POST and prints its body.
python3 -u -c '
import http.server, sys
class Hook(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        print(self.path, body.decode("utf-8", "replace"))
        self.send_response(204)
        self.end_headers()
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Hook)
print("listening", server.server_address[1])
server.serve_forever()
' >"$dir/hook.out" 2>&1 &
hook=$!
hook_port=""
for _ in $(seq 50); do
    hook_port=$(sed -n 's/^listening \([0-9]*\)$/\1/p' "$dir/hook.out")
    [ -n "$hook_port" ] && break
    sleep 0.1
done
[ -n "$hook_port" ] || fail "the web service did not start"
printf 'hook\tjson\thttp://127.0.0.1:%s/alerts\tall\n' "$hook_port" >"$run/alerts.cfg"
chmod 600 "$run/alerts.cfg"
(cd "$run" && wine "$app" --test-alert hook) >"$dir/alert.out" 2>&1 || fail "--test-alert failed"
tr -d '\r' <"$dir/alert.out" | grep -qx 'HTTP 204' ||
    fail "--test-alert did not print the service's 204"
grep -q '^/alerts {.*"event"' "$dir/hook.out" || fail "the web service got no JSON message"
echo "alerts: --test-alert reached http://127.0.0.1:$hook_port/alerts, answered 204"
