#!/usr/bin/env bash
# The real window on a real X server (Xvfb; Qt's xcb platform, or wine for a .exe) polling the
# simulator on loopback: waits for the first status, takes a screenshot of the screen, and
# checks from the program's side, through its measurement hook, that the information box and
# both team tables show what the simulator answered.
#   real_window.sh TALLYHAWK IGI2_SIM [KEEP_SCREENSHOT_AS [KEEP_SERVERS_SCREENSHOT_AS]]
# With the fourth, the Servers window is opened after the first screenshot and shot too.
set -euo pipefail
self=$(realpath "$0")

# Inside the virtual display: start the window, take the screenshot and the window's X11
# properties once it shows the first status, then let the window close by itself and pass on
# its exit code. A Windows build (.exe) runs under wine, and starts slower. Wine keeps the
# host's QT_* variables from a Windows program (ctest's QT_QPA_PLATFORM=offscreen would not
# reach it) and hands a WINEQT_* one on as QT_*: so WINEQT_QPA_PLATFORM picks its platform.
if [ "${1:-}" = --in-display ]; then
    app=$2 out=$3 shot=$4
    run=("$app") platform=(QT_QPA_PLATFORM=xcb) tenths=150
    if [[ "$app" == *.exe ]]; then
        run=(wine "$app") platform=(WINEQT_QPA_PLATFORM=windows) tenths=600
    fi
    # Under the sanitizers, leaks stay checked, with the system libraries' known ones set aside.
    LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(dirname "$self")/../lsan.supp:print_suppressions=0} \
        env "${platform[@]}" TALLYHAWK_EXIT_AFTER_FIRST_STATUS=3000 "${run[@]}" >"$out" 2>"$out.err" &
    pid=$!
    for _ in $(seq "$tenths"); do
        grep -q '^first-status' "$out" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if grep -q '^first-status' "$out"; then
        import -window root "$shot"
        window=$(xwininfo -root -tree | awk '/"Querying IGI-2 Server/ {print $1; exit}')
        xprop -id "$window" WM_CLASS _NET_WM_ICON 2>&1 | head -n 3 >"$out.xprop" || true
        # Then the Servers window, opened from the keyboard as a user would.
        if [ -n "${SERVERS_SHOT:-}" ]; then
            xdotool windowfocus --sync "$window" key ctrl+shift+s 2>/dev/null || true
            timeout 10 xdotool search --sync --onlyvisible --name '^Servers$' >/dev/null || true
            sleep 1
            import -window root "$SERVERS_SHOT"
        fi
    fi
    status=0
    wait "$pid" || status=$?
    exit "$status"
fi

app=$(realpath "$1")
sim=$2
keep=${3:-}
keep_servers=${4:-}
players=12
password=letmein
# shellcheck source=tests/tools/scratch.sh
. "$(dirname "$0")/scratch.sh"

start_sim "$sim" "$dir/sim.out" --players "$players" --churn 0 --password "$password" \
    --log "$dir/sim.log" || fail "simulator did not start"

mkdir "$dir/run"
printf 'Sim\r\n127.0.0.1\r\n%s\r\nSecond\r\nlocalhost\r\n%s\r\n' "$port" "$port" \
    >"$dir/run/config.cfg"
status=0
servers_shot=""
[ -z "$keep_servers" ] || servers_shot="$dir/servers.png"
(cd "$dir/run" && SERVERS_SHOT="$servers_shot" xvfb-run -a -s '-screen 0 1280x600x24' \
    "$self" --in-display "$app" "$dir/app.out" "$dir/shot.png") \
    2>"$dir/xvfb.err" || status=$?
out="$dir/app.out"
[ "$status" -eq 0 ] || fail "the window exited with $status"
grep -q '^first-status' "$out" || fail "the window never showed a status"
# On Windows every printed line ends in CR LF.
tr -d '\r' <"$out" >"$out.lf"
out="$out.lf"

# The screenshot: the whole screen, with more on it than a blank background.
[ -s "$dir/shot.png" ] || fail "no screenshot"
size=$(identify -format '%wx%h' "$dir/shot.png")
[ "$size" = 1280x600 ] || fail "screenshot is $size"
colours=$(identify -format '%k' "$dir/shot.png")
[ "$colours" -gt 20 ] || fail "screenshot has only $colours colours: nothing drawn"

# The window names itself: an icon of its own (_NET_WM_ICON, which wine sets from the Windows
# program's icon) and, on X11, the class the desktop entry's StartupWMClass names.
grep -q '^_NET_WM_ICON(CARDINAL) = ' "$dir/app.out.xprop" || fail "the window has no icon"
if [[ "$app" != *.exe ]]; then
    grep -qxF 'WM_CLASS(STRING) = "tallyhawk", "Tallyhawk"' "$dir/app.out.xprop" ||
        fail "the window's class is not Tallyhawk: $(grep WM_CLASS "$dir/app.out.xprop")"
fi

# The information box, as the window holds it.
for line in "Info of server :" "Name : Tallyhawk sim | IGI-2 objective" "Port: $port" \
    "Players Number:$players/32"; do
    grep -aqxF "Memo1|$line" "$out" || fail "information box lacks \"$line\""
done

# Team tables: one row per player, each in the table of its team, every name one that the
# simulator sent in the status reply it logged. The log writes bytes outside printable ASCII as
# \xNN, so the window's bytes are written the same way before they are compared.
grep -q "recv 127.0.0.1:[0-9]* \\\\status\\\\" "$dir/sim.log" || fail "simulator got no query"
reply=$(grep -m1 "send 127.0.0.1:[0-9]* \\\\gamename" "$dir/sim.log") ||
    fail "simulator sent no status reply"
rows=$(grep -acE '^t2?\|' "$out" || true)
[ "$rows" -eq "$players" ] || fail "tables show $rows players, the server has $players"
while IFS='|' read -r grid row id name kills dies ping team _; do
    want=IGI
    [ "$grid" = t2 ] && want=Consp
    [ "$team" = "$want" ] || fail "$grid row $row is in team \"$team\""
    [[ "$id" =~ ^[0-9]+$ && "$kills" =~ ^-?[0-9]+$ && "$dies" =~ ^[0-9]+$ && "$ping" =~ ^[0-9]+$ ]] ||
        fail "$grid row $row: \"$id\" \"$kills\" \"$dies\" \"$ping\" are not all numbers"
    grep -qF "\\$name\\" <<<"$reply" || fail "$grid row $row: \"$name\" was not in the reply"
done < <(grep -aE '^t2?\|' "$out" | LC_ALL=C perl -pe 's/([^\x0A\x20-\x7E])/sprintf("\\x%02X", ord $1)/ge')

if [ -n "$keep" ]; then
    cp "$dir/shot.png" "$keep"
fi
if [ -n "$keep_servers" ]; then
    [ -s "$servers_shot" ] || fail "no screenshot of the Servers window"
    cp "$servers_shot" "$keep_servers"
fi
echo "the real window showed $players players of 127.0.0.1:$port; screenshot $size"
