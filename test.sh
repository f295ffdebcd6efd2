#!/usr/bin/env bash
# Installs what is missing, builds the tests under the sanitizers, fuzzes the core for three
# seconds per target (fuzz.sh), runs every test through ctest, and meanwhile cross-builds the
# core for Windows and runs its tests under wine (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
cmake --preset ci
# One job more than cores: a compiler waiting on the disk leaves a core to another.
cmake --build --preset ci -j "$(($(nproc) + 1))"
# The Windows side (cross build, then its tests under wine) overlaps the fuzzing, which keeps
# only one core busy, and the Linux tests, which mostly wait for the simulator and the clock.
scripts/test-windows.sh >build/ci/windows.log 2>&1 &
windows=$!
./fuzz.sh 3
linux_tests=0
ctest --preset ci || linux_tests=$?
windows_tests=0
wait "$windows" || windows_tests=$?
tr -d '\r' <build/ci/windows.log
[ "$linux_tests" -eq 0 ] || exit "$linux_tests"
exit "$windows_tests"
