#!/usr/bin/env bash
# Cross-builds the core, the simulator and the core tests for 64-bit Windows (MinGW-w64) and
# runs them under wine: the core tests, then the Windows simulator answering Linux's quakestat.
# Called by test.sh; skipped with a note when the cross compiler or wine is missing.
#   test-windows.sh [--build-only]   (--build-only: cross-build and stop, for test.sh to overlap)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null; then
    echo "test-windows: no MinGW-w64 or wine here (scripts/install-deps.sh installs them); skipped"
    exit 0
fi

start=$SECONDS
# utf8proc for Windows, built once from Debian's source into the cache beside Qt's.
utf8proc=$(scripts/build-utf8proc-windows.sh | tail -n 1)
cmake --preset windows-core -DCMAKE_PREFIX_PATH="$utf8proc" >/dev/null
cmake --build --preset windows-core -j "${TALLYHAWK_JOBS:-2}"
bin=build/windows-core/bin
export WINEDEBUG=-all WINEPREFIX="$PWD/build/windows-core/wine" WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || true
    # A new prefix goes on setting itself up after wineboot returns; until it is done, its
    # service manager refuses or times out the first start of a service.
    wineserver -w
fi
built=$SECONDS
if [ "${1:-}" = --build-only ]; then
    echo "test-windows: cross build and wine's first start $((built - start)) s"
    exit 0
fi

# Three runs of the test binary side by side, the long soak in one and the other tests split in
# two halves by gtest's sharding (most of them wait for the simulator, not for a core): wine
# starts three times, gtest prints each run's pass/fail summary.
run_tests() {
    local filter=$1 log=$2 shard=${3:-0} shards=${4:-1}
    GTEST_SHARD_INDEX=$shard GTEST_TOTAL_SHARDS=$shards \
        wine "$bin/core_tests.exe" --gtest_brief=1 --gtest_color=no --gtest_filter="$filter" \
        >"$log" 2>&1
}
logs=build/windows-core/wine-tests
mkdir -p "$logs"
run_tests 'SoakTest.*' "$logs/soak.log" &
soak=$!
run_tests '-SoakTest.*' "$logs/rest-1.log" 1 2 &
half=$!
status=0
run_tests '-SoakTest.*' "$logs/rest-0.log" 0 2 || status=$?
wait "$half" || status=$?
wait "$soak" || status=$?
for log in rest-0 rest-1 soak; do
    tr -d '\r' <"$logs/$log.log"
done
tested=$SECONDS

# The Windows simulator answers a Linux query tool across wine's sockets.
if [ "$status" -eq 0 ] && command -v quakestat >/dev/null; then
    sim="$PWD/build/windows-core/igi2-sim-under-wine"
    printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$PWD/$bin/igi2-sim.exe" >"$sim"
    chmod +x "$sim"
    tests/tools/quakestat_reads_sim.sh "$sim" | tr -d '\r' || status=$?
fi
# The recorder as a service under wine's service manager: net start, net stop, its gap.
if [ "$status" -eq 0 ]; then
    tests/tools/windows_service.sh "$bin" | tr -d '\r' || status=$?
fi
wineserver -k 2>/dev/null || true

# Wine has a taskbar, and so a notification area, only on an X display: the balloons once more
# on Xvfb, where they must be shown.
if [ "$status" -eq 0 ] && command -v xvfb-run >/dev/null; then
    # wineserver -k before the display goes, or wine's taskbar complains of the lost display.
    # shellcheck disable=SC2016
    xvfb-run -a sh -c 'wine "$0" --gtest_brief=1 --gtest_color=no \
        --gtest_filter="TrayNoticeTest.*"; s=$?; wineserver -k; exit $s' "$bin/core_tests.exe" \
        2>&1 | tr -d '\r' >"$logs/tray.log" || status=$?
    grep -q 'notification area present' "$logs/tray.log" || status=1
    sed -e '/notification area/d' "$logs/tray.log"
fi
tray=$SECONDS

echo "test-windows: build $((built - start)) s, core tests under wine $((tested - built)) s," \
    "quakestat and balloons on Xvfb $((tray - tested)) s, all $((SECONDS - start)) s:" \
    "$([ "$status" -eq 0 ] && echo passed || echo FAILED)"
exit "$status"
