#!/usr/bin/env bash
# The program's front answers a plain --history itself, without the window's libraries, and
# exactly as the full program answers it: the same bytes on stdout and stderr, the same status;
# every other command line is handed to the full program.
#   history_front.sh FRONT PROGRAM
set -euo pipefail
front=$(realpath "$1")
program=$(realpath "$2")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

t=$'\t'
log=$dir/players.log
{
    printf 'time\tserver\thost:port\tevent\tnumber\tname\tteam\taddress\tkills\tdeaths\tonline\tdetail\n'
    printf '2027-01-03T17:06:17+00:00\tAlpha\t127.0.0.1:26001\tjoin\t1\tRen\xc3\xa9e\tIGI\t\t0\t0\t\t\n'
    printf '2027-01-03T17:06:20+00:00\tAlpha\t127.0.0.1:26001\tjoin\t2\tTab\\tMan\tConsp\t\t0\t0\t\t\n'
    printf '2027-01-03T17:07:17+00:00\tAlpha\t127.0.0.1:26001\tleave\t1\tRen\xc3\xa9e\tIGI\t\t3\t1\t\t\n'
    printf '2027-01-03T17:08:00+00:00\tAlpha\t127.0.0.1:26001\tgap\t\t\t\t\t\t\t\tprogram closed\n'
} >"$log"

same() {
    local name=$1
    shift
    local a=0 b=0
    (cd "$dir" && "$front" "$@") >"$dir/front.out" 2>"$dir/front.err" || a=$?
    (cd "$dir" && "$program" "$@") >"$dir/full.out" 2>"$dir/full.err" || b=$?
    [ "$a" -eq "$b" ] || fail "$name: status $a from the front, $b from the program"
    cmp -s "$dir/front.out" "$dir/full.out" || fail "$name: stdout differs"
    cmp -s "$dir/front.err" "$dir/full.err" || fail "$name: stderr differs"
}
same "a name with an accent" --history renee
same "an escaped tab" --history "tab${t}man"
same "the log named" --players-log "$log" --history=REN
same "nobody" --history nobody
same "a missing log" --history renee --players-log "$dir/none.log"
same "a folder for a log" --history renee --players-log "$dir"
out=$(cd "$dir" && "$front" --history renee)
grep -q "^player${t}Renée${t}" <<<"$out" || fail "the front found no Renée"

# Answered by the front alone: no library of the window's is opened.
if command -v strace >/dev/null; then
    # LeakSanitizer cannot run under ptrace.
    (cd "$dir" && ASAN_OPTIONS=detect_leaks=0 strace -f -e trace=openat,execve -o "$dir/trace" \
        "$front" --history renee >/dev/null)
    ! grep -q 'libQt6\|libpq' "$dir/trace" || fail "the front opened the window's libraries"
    [ "$(grep -c execve "$dir/trace")" -eq 1 ] || fail "the front started another program"
fi

# Everything else is the full program's: its version, its refusals.
[ "$("$front" --version)" = "$("$program" --version)" ] || fail "--version"
same "an unknown option" --bogus
same "--history twice" --history a --history b
same "--players-log alone" --players-log "$log"
echo "the front and the full program agree"
