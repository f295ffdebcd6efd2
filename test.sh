#!/usr/bin/env bash
# Installs what is missing, builds the tests under the sanitizers, fuzzes the core for a few
# seconds per target (fuzz.sh), runs every test through ctest, then cross-builds the core for
# Windows and runs its tests under wine (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
# The Windows cross build overlaps the fuzzing, which keeps only one core busy, and the Linux
# tests, which mostly wait for the simulator and the clock.
scripts/test-windows.sh --build-only >build/ci/windows-build.log 2>&1 &
windows_build=$!
./fuzz.sh 10
linux_tests=0
ctest --preset ci || linux_tests=$?
if ! wait "$windows_build"; then
    cat build/ci/windows-build.log
    exit 1
fi
tail -n 1 build/ci/windows-build.log
[ "$linux_tests" -eq 0 ] || exit "$linux_tests"
scripts/test-windows.sh
