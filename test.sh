#!/usr/bin/env bash
# Installs what is missing, builds the tests under the sanitizers, fuzzes the core for a few
# seconds per target (fuzz.sh), runs every test through ctest, then cross-builds the core for
# Windows and runs its tests under wine (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
./fuzz.sh 10
ctest --preset ci
scripts/test-windows.sh
