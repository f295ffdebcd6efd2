#!/usr/bin/env bash
# The Debian package of a built tree: CPack makes it in a scratch folder, dpkg-deb unpacks it into
# a scratch root, and from there
#   - its contents, dependencies, desktop entry and AppStream metadata are checked;
#   - the program started as from a terminal shows the first status of the simulator named in
#     the current folder's config.cfg, and leaves the data folder alone;
#   - the program started through the desktop entry's command shows the first status of the
#     simulator named in the config.cfg of the XDG data folder, whatever its current folder;
#   - without XDG_DATA_HOME (or with a relative one) that command creates
#     ~/.local/share/tallyhawk, each missing folder the user's alone (mode 700), and the
#     program writes its default config.cfg there;
#   - when that folder cannot be made, the command says why on stderr and, on a virtual X
#     display when xvfb-run and xdotool are there, shows a box until it is closed.
#   deb_package.sh CPACK CPACK_CONFIG IGI2_SIM
# Exits 77 (skipped) when a tool the packaging needs is missing.
set -euo pipefail
cpack=$1
cpack_config=$2
sim=$3
app_id=io.github.tallyhawk.Tallyhawk

for tool in "$cpack" dpkg-deb dpkg-shlibdeps file rsvg-convert desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

dir=$(mktemp -d)
root="$dir/root"
# The program's notices must not reach the user's desktop: its session bus is one that is not.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-session-bus"
# shellcheck source=scripts/sim-on-loopback.sh
. "$(dirname "$0")/../../scripts/sim-on-loopback.sh"
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
    fi
    stop_sim
    rm -rf "$dir"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for f in cpack.out app.out app.err; do
        [ -s "$dir/$f" ] && { echo "--- $f"; tail -n 40 "$dir/$f"; }
    done
    exit 1
}

# Writes a server list naming the simulator into folder $1.
write_config() {
    mkdir -p "$1"
    printf 'Sim\r\n127.0.0.1\r\n%s\r\n' "$port" >"$1/config.cfg"
}

# Runs "$@" in folder $1 with the environment already exported, until the window reports its
# first status; fails unless it shows the simulator's.
expect_first_status() {
    local cwd=$1
    shift
    (cd "$cwd" && QT_QPA_PLATFORM=offscreen TALLYHAWK_EXIT_AFTER_FIRST_STATUS=0 \
        timeout 30 "$@") >"$dir/app.out" 2>"$dir/app.err" || fail "$* exited with $?"
    grep -q '^first-status' "$dir/app.out" || fail "$* never showed a status"
    grep -aqxF "Memo1|Port: $port" "$dir/app.out" || fail "$* did not show the simulator"
}

make_package() {
    "$cpack" --config "$cpack_config" -G DEB -B "$dir/cpack" >"$dir/cpack.out" 2>&1 ||
        fail "cpack failed"
    deb=$(find "$dir/cpack" -maxdepth 1 -name 'tallyhawk_*.deb')
    [ -n "$deb" ] || fail "cpack made no tallyhawk_*.deb"
    dpkg-deb -x "$deb" "$root"
}

check_contents() {
    local f size
    for f in usr/bin/tallyhawk usr/bin/igi2-sim usr/libexec/tallyhawk/tallyhawk-launcher; do
        [ -x "$root/$f" ] || fail "$f is missing or not executable"
    done
    for f in "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
        "usr/share/icons/hicolor/scalable/apps/$app_id.svg" usr/share/doc/tallyhawk/copyright \
        usr/share/doc/tallyhawk/changelog.Debian.gz usr/share/man/man1/tallyhawk.1.gz \
        usr/share/man/man1/igi2-sim.1.gz usr/lib/systemd/system/tallyhawk-recorder.service; do
        [ -s "$root/$f" ] || fail "$f is missing"
    done
    # The recorder's service is the admin's to enable: no script of the package does it.
    dpkg-deb -e "$deb" "$dir/control"
    ! ls "$dir/control" | grep -q 'inst\|rm' || fail "maintainer scripts: $(ls "$dir/control")"
    # The manual pages list what the programs' --help says.
    for want in tallyhawk.1.gz:--version igi2-sim.1.gz:--misbehave igi2-sim.1.gz:SIGUSR2 \
        "igi2-sim.1.gz:standard input"; do
        zcat "$root/usr/share/man/man1/${want%%:*}" | sed 's/\\-/-/g' | grep -qF -- "${want#*:}" ||
            fail "${want%%:*} does not mention ${want#*:}"
    done
    for size in 16 32 48 64 128 256; do
        f="usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
        file "$root/$f" | grep -q "PNG image data, $size x $size," || fail "$f is not a $size px PNG"
    done
    grep -q '^License: Expat$' "$root/usr/share/doc/tallyhawk/copyright" || fail "copyright"
    # The version is written in three places; they must agree with the package's.
    version=$(dpkg-deb -f "$deb" Version)
    zcat "$root/usr/share/doc/tallyhawk/changelog.Debian.gz" | head -n 1 |
        grep -qF "tallyhawk ($version) " || fail "the changelog's first entry is not $version"
    grep -qF "<release version=\"${version%-*}\"" \
        "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "metainfo lacks release ${version%-*}"
    depends=$(dpkg-deb -f "$deb" Depends)
    for want in 'libqt6widgets6 (>=' 'libc6 (>=' 'libqt6gui6 (>=' 'libutf8proc2 (>='; do
        grep -qF "$want" <<<"$depends" || fail "Depends lacks \"$want\": $depends"
    done
    # The X11 platform plugin is in libqt6gui6; qt6-qpa-plugins holds none a desktop needs.
    ! grep -qF qt6-qpa-plugins <<<"$depends" || fail "Depends names qt6-qpa-plugins: $depends"
    [ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] ||
        fail "Recommends is \"$(dpkg-deb -f "$deb" Recommends)\", not qt6-wayland"
}

check_metadata() {
    desktop-file-validate "$root/usr/share/applications/$app_id.desktop" >"$dir/app.out" 2>&1 ||
        fail "desktop-file-validate: $(cat "$dir/app.out")"
    appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" \
        >"$dir/app.out" 2>&1 || fail "appstreamcli validate: $(cat "$dir/app.out")"
    launcher=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$app_id.desktop")
    [ "$launcher" = /usr/libexec/tallyhawk/tallyhawk-launcher ] ||
        fail "the desktop entry starts \"$launcher\""
    for want in StartupWMClass=Tallyhawk StartupNotify=true 'Categories=Qt;'; do
        grep -q "^$want" "$root/usr/share/applications/$app_id.desktop" ||
            fail "the desktop entry lacks $want"
    done
}

make_package
check_contents
check_metadata
start_sim "$sim" "$dir/sim.out" --players 3 --churn 0 || fail "simulator did not start"
unset XDG_DATA_HOME
# The program's settings are the scratch HOME's too, whatever XDG_CONFIG_HOME the caller set.
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config"

# From a terminal: the current folder's config.cfg, and no data folder made.
write_config "$dir/terminal"
expect_first_status "$dir/terminal" "$root/usr/bin/tallyhawk"
[ ! -e "$HOME/.local/share/tallyhawk" ] || fail "the program made the data folder"

# From the menu: the data folder's config.cfg; the current folder's names a closed port.
printf 'Closed\r\n127.0.0.1\r\n1\r\n' >"$dir/terminal/config.cfg"
write_config "$dir/xdg/tallyhawk"
XDG_DATA_HOME="$dir/xdg" expect_first_status "$dir/terminal" "$root$launcher"

# From the menu on a first run, XDG_DATA_HOME relative and so ignored: the launcher makes the
# data folder under HOME and the program writes its default list there (all on loopback).
data="$HOME/.local/share/tallyhawk"
(cd "$dir/terminal" && XDG_DATA_HOME=relative QT_QPA_PLATFORM=offscreen exec "$root$launcher") \
    >"$dir/app.out" 2>"$dir/app.err" &
app_pid=$!
for _ in $(seq 100); do
    [ -s "$data/config.cfg" ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended on its first run"
    sleep 0.1
done
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=""
[ "$(head -n 1 "$data/config.cfg" | tr -d '\r')" = 'Selection!' ] ||
    fail "no default config.cfg in $data"
[ ! -e "$dir/terminal/relative" ] || fail "a relative XDG_DATA_HOME was used"
for folder in "$HOME/.local" "$HOME/.local/share" "$data"; do
    [ "$(stat -c %a "$folder")" = 700 ] || fail "$folder was made with mode $(stat -c %a "$folder")"
done

# From the menu when the data folder cannot be made (a file stands in its way): the reason on
# stderr, and in a box where a display can be had.
touch "$dir/in-the-way"
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$dir/in-the-way/data" STATUS_FILE="$dir/box.status" \
        xvfb-run -a -s '-screen 0 1024x768x24' \
        "$(dirname "$0")/error_box.sh" "$dir/app.err" "$root$launcher" 2>/dev/null || true
    [ -s "$dir/box.status" ] || fail "the display for the launcher's box did not start"
    status=$(cat "$dir/box.status")
    [ "$status" -ne 124 ] || fail "the launcher showed no box when it could not make the folder"
    [ "$status" -eq 1 ] || fail "the launcher exited with $status when it could not make the folder"
else
    status=0
    # Without a display the box cannot open and only stderr tells.
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME="$dir/in-the-way/data" \
        "$root$launcher" >/dev/null 2>"$dir/app.err" || status=$?
    [ "$status" -eq 1 ] || fail "the launcher exited with $status when it could not make the folder"
    echo "no xvfb-run or xdotool: the launcher's box is not checked"
fi
grep -q "cannot use its data folder $dir/in-the-way/data/tallyhawk: .*Not a directory" \
    "$dir/app.err" || fail "the launcher did not say why on stderr"

echo "the unpacked $(basename "$deb") showed the simulator from a terminal and from the menu"
