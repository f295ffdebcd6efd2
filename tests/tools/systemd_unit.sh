#!/usr/bin/env bash
# The recorder's systemd unit (packaging/tallyhawk-recorder.service), with no systemd running:
#   - systemd-analyze verify takes it without a word (it only warns, with status 0, about an
#     unknown key or a wrong value, so any output fails);
#   - its hardening keeps systemd-analyze security's exposure at 2.0 or less;
#   - its command line, run as the service would run it, from a scratch state folder and with
#     the credential it falls back to when /etc/tallyhawk/passwords is missing, records the
#     simulator and ends on SIGTERM with status 0 and a closing gap.
# Exits 77 (skipped) when systemd-analyze is not installed.
#   systemd_unit.sh UNIT TALLYHAWK IGI2_SIM
set -euo pipefail
unit=$(realpath "$1")
app=$(realpath "$2")
sim=$3
if ! command -v systemd-analyze >/dev/null; then
    echo "SKIP: systemd-analyze is not installed (Debian's systemd package)"
    exit 77
fi
# shellcheck source=tests/tools/scratch.sh
. "$(dirname "$0")/scratch.sh"
fail_logs=(verify.out security.out sim.out rec.err)
export TZ=UTC LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(dirname "$0")/../lsan.supp:print_suppressions=0}
t=$'\t'

# verify checks that ExecStart's program exists: this build's stands in for /usr/bin's.
mkdir -p "$dir/units"
sed "s|^ExecStart=/usr/bin/tallyhawk |ExecStart=$app |" "$unit" \
    >"$dir/units/tallyhawk-recorder.service"
grep -q "^ExecStart=$app --record " "$dir/units/tallyhawk-recorder.service" ||
    fail "no ExecStart=/usr/bin/tallyhawk --record in the unit"
# Its manual page is the package's, not installed here.
systemd-analyze verify --man=no "$dir/units/tallyhawk-recorder.service" >"$dir/verify.out" 2>&1 ||
    fail "systemd-analyze verify refused the unit"
[ ! -s "$dir/verify.out" ] || fail "systemd-analyze verify had something to say"
systemd-analyze security --offline=true --threshold=20 "$dir/units/tallyhawk-recorder.service" \
    >"$dir/security.out" 2>&1 || fail "the unit's exposure is above 2.0"
exposure=$(sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p' "$dir/security.out")

# The service's own view: its state folder holds the list, $CREDENTIALS_DIRECTORY the fallback.
value() { sed -n "s/^$1=//p" "$unit"; }
grep -q '^DynamicUser=yes$' "$unit" || fail "the unit has no user of its own"
[ "$(value StateDirectory)" = tallyhawk ] || fail "StateDirectory is not tallyhawk"
[ "$(value WorkingDirectory)" = /var/lib/tallyhawk ] || fail "WorkingDirectory"
[ "$(value LoadCredential)" = passwords:/etc/tallyhawk/passwords ] || fail "LoadCredential"
fallback=$(value SetCredential)
[ "${fallback%%:*}" = passwords ] || fail "no passwords fallback in SetCredential"
grep -q '^WantedBy=multi-user.target$' "$unit" || fail "WantedBy"
state=$dir/state
mkdir -p "$state" "$dir/credentials"
printf '%s' "${fallback#*:}" >"$dir/credentials/passwords"
chmod 400 "$dir/credentials/passwords"
start_sim "$sim" "$dir/sim.out" --players 2 --churn 0 || fail "the simulator did not start"
printf 'Sim\r\n127.0.0.1\r\n%s\r\n' "$port" >"$state/config.cfg"
read -r -a command <<<"$(value ExecStart | sed "s|/var/lib/tallyhawk|$state|g")"
(cd "$state" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    CREDENTIALS_DIRECTORY="$dir/credentials" "$app" "${command[@]:1}") 2>"$dir/rec.err" &
rec=$!
more_cleanup() { [ -n "${rec:-}" ] && kill -9 "$rec" 2>/dev/null || true; }
for _ in $(seq 300); do
    grep -q "127.0.0.1:$port${t}seen${t}" "$state/players.log" 2>/dev/null && break
    sleep 0.1
done
grep -q "127.0.0.1:$port${t}seen${t}" "$state/players.log" 2>/dev/null ||
    fail "the service's command line recorded nothing"
kill -TERM "$rec"
status=0
wait "$rec" || status=$?
rec=""
[ "$status" -eq 0 ] || fail "SIGTERM: the service's command line exited with $status"
tail -n 1 "$state/players.log" | grep -q "${t}gap${t}.*${t}recorder stopped$" ||
    fail "no closing gap"
grep -q "console:\|passwords" "$dir/rec.err" && fail "the fallback credential was not empty"
echo "the unit verified without a word, exposure $exposure; its command line recorded the" \
    "simulator from a state folder with the fallback credential and ended on SIGTERM with its gap"
