#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset, clang) and runs each one for the given seconds
# (default 60) on a working copy of its seed corpus, so the committed seeds never change.
# Inputs found stay in build/fuzz/corpus-work and are fuzzed again next time; delete that
# folder to start from the seeds alone. Exits non-zero when a target crashes.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: ./fuzz.sh [seconds per target, default 60]" >&2
    exit 2
fi

scripts/install-deps.sh test
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null

work=$root/build/fuzz/corpus-work
logs=$root/build/fuzz/logs
artifacts=$root/build/fuzz/artifacts
mkdir -p "$work" "$logs" "$artifacts"

max_len() {
    case "$1" in
        FuzzStatusReply | FuzzDecodeReference) echo 16384 ;; # a reply fits one 8192-byte datagram
        FuzzConsoleReply) echo 8192 ;;
        FuzzIntConvert) echo 64 ;;
        *) echo 4096 ;;
    esac
}

stat() {
    sed -n "s/^stat::$1: *//p" "$2" | tail -n 1
}

failed=()
for seeds in fuzz/corpus/*/; do
    target=$(basename "$seeds")
    mkdir -p "$work/$target"
    cp -r "$seeds." "$work/$target/"
    log=$logs/$target.log
    if UBSAN_OPTIONS=print_stacktrace=1 "$root/build/fuzz/bin/$target" \
        -max_total_time="$seconds" -max_len="$(max_len "$target")" -rss_limit_mb=2048 \
        -timeout=10 -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
        "$work/$target" >"$log" 2>&1; then
        echo "fuzz $target: ok, $(stat number_of_executed_units "$log") runs," \
            "$(stat average_exec_per_sec "$log") exec/s," \
            "$(find "$work/$target" -type f | wc -l) inputs in the corpus"
    else
        echo "fuzz $target: CRASHED (log: $log)"
        grep -E "property broken|ERROR:|runtime error:|SUMMARY:|Test unit written" "$log" | head -n 10
        failed+=("$target")
    fi
done

if [ "${#failed[@]}" -gt 0 ]; then
    echo "Fuzz targets that crashed: ${failed[*]} (inputs in $artifacts)" >&2
    exit 1
fi
