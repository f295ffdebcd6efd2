#!/usr/bin/env bash
# Installs what is missing, builds the tests under the sanitizers, fuzzes the core for a few
# seconds per target (fuzz.sh), runs every test through ctest, then cross-builds the core for
# Windows and runs its tests under wine (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
# The Windows cross build overlaps the fuzzing, which keeps only one core busy.
scripts/test-windows.sh --build-only >build/ci/windows-build.log 2>&1 &
windows_build=$!
./fuzz.sh 10
if ! wait "$windows_build"; then
    cat build/ci/windows-build.log
    exit 1
fi
tail -n 1 build/ci/windows-build.log
ctest --preset ci
scripts/test-windows.sh
