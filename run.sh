#!/usr/bin/env bash
# Installs what is missing, builds the program and the simulated game server, starts the
# simulator on 127.0.0.1:26001 (the first server of the default list) and opens the window
# with run/ as the working directory, so config.cfg is kept there.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

scripts/install-deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found. Run the window in a virtual one instead:" >&2
    echo "    xvfb-run -a -s '-screen 0 1280x800x24' ./run.sh" >&2
    exit 1
fi

mkdir -p run
"$root/build/bin/igi2-sim" --host 127.0.0.1 --port 26001 --players 12 --churn 20 \
    --password "${IGI2_SIM_PASSWORD:-letmein}" --log "$root/run/igi2-sim.log" &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT

cd run
"$root/build/bin/tallyhawk"
