#!/usr/bin/env bash
# The program's command line, run in an empty folder as a user would type it:
#   - --help and --version answer on stdout with exit 0, without a display;
#   - a wrong option or an argument is an error on stderr, with the usage, and exit 2;
#   - Qt's own options are taken, not mistaken for the program's (-reverse is no -v);
#   - without a display it says so in one line and exits 1, after telling a wrong option (2);
#   - a display that cannot be opened is told in one line with exit 1, not Qt's abort;
#   - --history prints the players log's matches without a display: 0, 1 when none, 2 when the
#     file cannot be read;
#   - none of these creates config.cfg or anything else;
#   - the menu's launcher without a usable HOME says why on stderr and in the journal, exit 1.
#   command_line.sh TALLYHAWK VERSION
set -euo pipefail
app=$(realpath "$1")
version=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Where settings would go (Qt's XDG_CONFIG_HOME): none of these runs may write any.
export XDG_CONFIG_HOME="$dir/config"
fail() {
    echo "FAIL: $*"
    for f in out err; do
        [ -s "$dir/$f" ] && { echo "--- $f"; cat "$dir/$f"; }
    done
    exit 1
}

# case EXIT STDOUT_PATTERN STDERR_PATTERN ARGS...: runs the program with ARGS, no display and
# the environment in `with`; an empty pattern asks for an empty stream.
with=(QT_QPA_PLATFORM=offscreen)
case_() {
    local want=$1 out_pattern=$2 err_pattern=$3 status=0
    shift 3
    mkdir "$dir/cwd"
    (cd "$dir/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${with[@]}" \
        timeout 20 "$app" "$@") >"$dir/out" 2>"$dir/err" || status=$?
    [ "$status" -eq "$want" ] || fail "tallyhawk $* exited with $status, not $want"
    for stream in out err; do
        local pattern=$out_pattern
        [ "$stream" = err ] && pattern=$err_pattern
        # Qt's note on a missing runtime folder is not the program's.
        grep -v '^QStandardPaths:' "$dir/$stream" >"$dir/$stream.own" || true
        if [ -z "$pattern" ]; then
            [ ! -s "$dir/$stream.own" ] || fail "tallyhawk $* wrote to std$stream"
        else
            grep -qE "$pattern" "$dir/$stream.own" || fail "tallyhawk $*: std$stream lacks /$pattern/"
        fi
    done
    [ -z "$(ls -A "$dir/cwd")" ] || fail "tallyhawk $* created $(ls -A "$dir/cwd")"
    rm -rf "$dir/cwd"
}

usage='^Usage: tallyhawk \[options\]$'
case_ 0 "$usage" "" --help
case_ 0 "$usage" "" -h
case_ 0 "^  -v, --version  " "" --help
case_ 0 "^tallyhawk ${version//./\\.}$" "" --version
case_ 0 "^tallyhawk ${version//./\\.}$" "" -v
case_ 0 "$usage" "" -platform offscreen -reverse --help
case_ 2 "" "^tallyhawk: Unknown option 'bogus'\.$" --bogus
case_ 2 "" "$usage" --bogus
case_ 2 "" "^tallyhawk: Unknown option 'x'\.$" -x
case_ 2 "" "^tallyhawk: Unknown option 'x'\.$" -reverse -x
case_ 2 "" "^tallyhawk: Unexpected argument 'config\.cfg'\.$" config.cfg
case_ 2 "" "^tallyhawk: Missing value after '--show-error'\.$" --show-error

# No display at all: no platform chosen, none named.
with=()
no_display='^tallyhawk: no display \(DISPLAY or WAYLAND_DISPLAY is not set\)$'
case_ 1 "" "$no_display"
[ "$(wc -l <"$dir/err.own")" -eq 1 ] || fail "tallyhawk without a display wrote more than one line"
case_ 2 "" "$usage" --bogus
case_ 2 "" "^tallyhawk: Unknown option 'bogus'\.$" -style fusion --bogus
case_ 0 "$usage" "" --help
# The players' history needs no display either: it reads the players log and prints.
log=$dir/players.log
{
    printf 'time\tserver\thost:port\tevent\tnumber\tname\tteam\taddress\tkills\tdeaths\tonline\n'
    printf '2026-12-15T10:00:00+01:00\tAlpha\t127.0.0.1:27001\tseen\t1\tRenée\tIGI\t\t0\t0\t\n'
    printf '2026-12-15T10:05:00+01:00\tAlpha\t127.0.0.1:27001\tjoin\t2\tKite\tIGI\t#02 192.0.2.7:1\t0\t0\t\n'
    printf '2026-12-15T10:30:00+01:00\tAlpha\t127.0.0.1:27001\tleave\t1\tRenée\tIGI\t#01 192.0.2.7:9\t4\t2\t\n'
} >"$log"
t=$'\t'
case_ 0 "^player${t}Renée${t}1 session${t}online at least 0:30:00${t}" "" --history renee \
    --players-log "$log"
case_ 0 "^session${t}Renée${t}since at least 2026-12-15T10:00:00\+01:00${t}until 2026-12-15T10:30:00\+01:00${t}" \
    "" --history RENÉE --players-log "$log"
case_ 0 "^player${t}Kite${t}.*${t}also seen as Renée$" "" --history 192.0.2.7 --players-log "$log"
case_ 1 "" "" --history nobody --players-log "$log"
case_ 2 "" "^tallyhawk: Cannot open 'players\.log' for reading: " --history renee
ln -s "$log" "$dir/link.log"
case_ 2 "" "^tallyhawk: '.*link\.log' is a link; not read$" --history renee --players-log "$dir/link.log"
case_ 2 "" "^tallyhawk: --players-log is read by --history only\.$" --players-log "$log"
case_ 2 "" "^tallyhawk: Missing value after '--history'\.$" --history
# A display that is named but not there: X11's socket for it does not exist.
n=9973
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
with=(DISPLAY=":$n" QT_QPA_PLATFORM=xcb)
case_ 1 "" "^tallyhawk: no display could be opened \(.*:$n.*\)$"
[ "$(wc -l <"$dir/err.own")" -eq 1 ] || fail "tallyhawk on a missing display wrote more than one line"
case_ 2 "" "$usage" --bogus

# The menu's launcher, in a tree of its own beside the program, with a logger that records
# what would go to the journal.
tree=$dir/tree
mkdir -p "$tree/bin" "$tree/libexec/tallyhawk" "$dir/fakebin"
ln -s "$app" "$tree/bin/tallyhawk"
launcher=$tree/libexec/tallyhawk/tallyhawk-launcher
sed 's|@TALLYHAWK_LAUNCHER_TO_BIN@|../../bin|' \
    "$(dirname "$0")/../../packaging/tallyhawk-launcher.in" >"$launcher"
chmod +x "$launcher"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$dir/journal" >"$dir/fakebin/logger"
chmod +x "$dir/fakebin/logger"
# HOME unset, empty and relative; XDG_DATA_HOME unset, so the data folder would be under HOME.
for home in unset '' relative/home; do
    rm -f "$dir/journal"
    mkdir "$dir/cwd"
    set_home=(HOME="$home")
    why="HOME ($home) is not an absolute path"
    case "$home" in
        unset) set_home=(-u HOME) why='HOME is not set' ;;
        '') why='HOME is not set' ;;
    esac
    said="Tallyhawk cannot find its data folder: $why"
    status=0
    (cd "$dir/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_DATA_HOME \
        "${set_home[@]}" PATH="$dir/fakebin:$PATH" timeout 20 "$launcher") \
        >"$dir/out" 2>"$dir/err" || status=$?
    [ "$status" -eq 1 ] || fail "the launcher with HOME $home exited with $status, not 1"
    [ "$(cat "$dir/err")" = "$said" ] || fail "the launcher with HOME $home did not say why on stderr"
    [ "$(cat "$dir/journal")" = "-t tallyhawk -- $said" ] ||
        fail "the launcher with HOME $home wrote no line for the journal"
    [ -z "$(ls -A "$dir/cwd")" ] || fail "the launcher with HOME $home created $(ls -A "$dir/cwd")"
    rm -rf "$dir/cwd"
done
[ ! -e "$XDG_CONFIG_HOME" ] || fail "settings were written: $(find "$XDG_CONFIG_HOME")"
echo "tallyhawk answered --help, --version and --history, refused wrong options and said when it" \
    "had no display, creating nothing; its launcher said why it could not start without a HOME"
