#!/usr/bin/env bash
# Desktop notifications through a real notification service (dunst) on a private session bus
# and a virtual X display: the window's notices arrive with their title, text and urgency, none
# once the user switched them off, and with no service on the bus nothing fails or waits. The
# window is driven by gui_tests' DesktopNoticeTest; the user's own session bus is never used.
# Then a watched address flooded by the simulator (DesktopNoticeFloodTest) before a service that
# reads markup: what it received is counted, its titles measured and its bodies' escapes read.
#   desktop_notices.sh GUI_TESTS
set -euo pipefail
self=$(realpath "$0")
filter='--gtest_filter=DesktopNoticeTest.*'

# dunst writes its urgency into each notice's text, so `dunstctl history` shows it; its own
# timeouts differ from the program's, so the history shows whose was used.
write_dunstrc() {
    cat >"$1" <<'RC'
[global]
    markup = no
    format = "?|%a|%s|%b"
[urgency_low]
    format = "low|%a|%s|%b"
[urgency_normal]
    format = "normal|%a|%s|%b"
    timeout = 3
[urgency_critical]
    format = "critical|%a|%s|%b"
    timeout = 4
RC
}

# The same, reading markup in the bodies (so the program escapes them), and keeping a long
# history so that a flood is counted whole.
write_markup_dunstrc() {
    cat >"$1" <<'RC'
[global]
    markup = full
    history_length = 1000
    format = "?|%s"
[urgency_normal]
    format = "normal|%s"
[urgency_critical]
    format = "critical|%s"
RC
}

# A session bus that starts no service on demand: only what the test starts answers on it.
write_bus_config() {
    cat >"$1" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
}

wait_for() {
    for _ in $(seq 50); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
count() { dunstctl count "$1"; }
settled() { [ "$(count displayed)" -eq 0 ] && [ "$(count waiting)" -eq 0 ]; }
close_all() {
    dunstctl close-all
    settled
}

# run_tests NAME: DesktopNoticeTest told what the bus holds (taken: a service, refused: none),
# its output in $dir/NAME.out and NAME.err.
run_tests() {
    TALLYHAWK_TEST_BUS=$1 "$tests" "$filter" >"$dir/$1.out" 2>"$dir/$1.err"
}

if [ "${1:-}" = --without-service ]; then
    tests=$2 dir=$3
    run_tests refused
    exit
fi

if [ "${1:-}" = --flood ]; then
    tests=$2 dir=$3
    dunst -conf "$dir/markup.rc" >"$dir/dunst-flood.out" 2>&1 &
    dunst_pid=$!
    trap 'kill "$dunst_pid" 2>/dev/null || true' EXIT
    wait_for dunstctl is-paused || exit 11
    TALLYHAWK_TEST_BUS=taken "$tests" '--gtest_filter=DesktopNoticeFloodTest.*' \
        >"$dir/flood.out" 2>"$dir/flood.err" || exit 12
    wait_for close_all || exit 13
    dunstctl history >"$dir/flood.json"
    exit 0
fi

if [ "${1:-}" = --with-service ]; then
    tests=$2 dir=$3
    dunst -conf "$dir/dunstrc" >"$dir/dunst.out" 2>&1 &
    dunst_pid=$!
    trap 'kill "$dunst_pid" 2>/dev/null || true' EXIT
    wait_for dunstctl is-paused || exit 11
    run_tests taken || exit 12
    # What is still on screen goes to the history.
    wait_for close_all || exit 13
    dunstctl history >"$dir/history.json"
    exit 0
fi

tests=$(realpath "$1")
for tool in xvfb-run dbus-run-session dunst dunstctl; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "FAIL: $*"
    for f in taken.out taken.err refused.out refused.err dunst.out xvfb.err history.json \
        flood.out dunst-flood.out; do
        [ -s "$dir/$f" ] && { echo "--- $f"; cat "$dir/$f"; }
    done
    exit 1
}
write_dunstrc "$dir/dunstrc"
write_markup_dunstrc "$dir/markup.rc"
write_bus_config "$dir/bus.conf"
unset DBUS_SESSION_BUS_ADDRESS

# With the service: the two notices made while switched on (the history's order is the order
# they were closed in).
status=0
xvfb-run -a dbus-run-session --config-file="$dir/bus.conf" -- \
    "$self" --with-service "$tests" "$dir" 2>"$dir/xvfb.err" || status=$?
case "$status" in
0) ;;
11) fail "dunst did not start on the private bus" ;;
12) fail "DesktopNoticeTest failed with the service on the bus" ;;
13) fail "dunst kept notices on screen" ;;
*) fail "the check stopped at step $status" ;;
esac
shown=$(grep -A2 '"message"' "$dir/history.json" |
    sed -n 's/^[[:space:]]*"data" : "\(.*\)",\{0,1\}$/\1/p' | sort)
expected=$(printf '%s\n' 'critical|Tallyhawk|Sim «Ω»|Rusty_99 joined' \
    'normal|Tallyhawk|Sim «Ω»|stopped answering at 01:02:03' | sort)
[ "$shown" = "$expected" ] || fail "the service showed:
$shown
instead of:
$expected"
# The program's own expiry: 10 s, and an urgent notice stays until dismissed (in microseconds).
timeouts=$(grep -A2 '"timeout"' "$dir/history.json" |
    sed -n 's/^[[:space:]]*"data" : \([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
[ "$timeouts" = "0 10000000 " ] || fail "timeouts $timeouts instead of 0 10000000"

# No service on the bus: the notices are refused at once, and the test prints nothing more than
# with the service.
start=$SECONDS
dbus-run-session --config-file="$dir/bus.conf" -- "$self" --without-service "$tests" "$dir" \
    2>"$dir/bus.err" || fail "DesktopNoticeTest failed with no service on the bus"
cmp -s "$dir/taken.err" "$dir/refused.err" || fail "complaints without a service"
refused_in=$((SECONDS - start))

# The flood: at most 5 urgent notices and one summary a minute reach the service (the run spans
# two minutes' starts), titles within 80 characters, bodies escaped once for markup.
status=0
xvfb-run -a dbus-run-session --config-file="$dir/bus.conf" -- \
    "$self" --flood "$tests" "$dir" 2>"$dir/xvfb.err" || status=$?
[ "$status" -eq 0 ] || fail "the flood run stopped at step $status"
field() { grep -A2 "\"$1\"" "$dir/flood.json" | sed -n 's/^[[:space:]]*"data" : "\(.*\)",\{0,1\}$/\1/p'; }
received=$(field summary | wc -l)
urgent=$(field message | grep -c '^critical|' || true)
[ "$received" -ge 6 ] && [ "$received" -le 12 ] ||
    fail "the service received $received notices of the flood instead of 6 to 12"
[ "$urgent" -le 10 ] || fail "$urgent urgent notices of the flood instead of at most 10"
longest=$(field summary | LC_ALL=C.UTF-8 awk '{ if (length($0) > n) n = length($0) } END { print n }')
[ "$longest" -le 80 ] || fail "a title of $longest characters"
field body | grep -q '^from 192\.0\.2\.14 — note: &lt;b&gt;ban evader&lt;/b&gt; &amp; co$' ||
    fail "no body with the note escaped once: $(field body | head -3)"
echo "two notices shown with their urgency and none once off; without a service refused" \
    "quietly (${refused_in} s); a flooded watch gave $received notices ($urgent urgent)"
