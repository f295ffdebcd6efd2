#!/usr/bin/env bash
# The program's command line, run in an empty folder as a user would type it:
#   - --help and --version answer on stdout with exit 0, without a display;
#   - a wrong option or an argument is an error on stderr, with the usage, and exit 2;
#   - Qt's own options are taken, not mistaken for the program's (-reverse is no -v);
#   - none of these creates config.cfg or anything else.
#   command_line.sh TALLYHAWK VERSION
set -euo pipefail
app=$(realpath "$1")
version=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "FAIL: $*"
    for f in out err; do
        [ -s "$dir/$f" ] && { echo "--- $f"; cat "$dir/$f"; }
    done
    exit 1
}

# case EXIT STDOUT_PATTERN STDERR_PATTERN ARGS...: runs the program with ARGS and no display;
# an empty pattern asks for an empty stream.
case_() {
    local want=$1 out_pattern=$2 err_pattern=$3 status=0
    shift 3
    mkdir "$dir/cwd"
    (cd "$dir/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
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
echo "tallyhawk answered --help and --version and refused wrong options, creating nothing"
