#!/usr/bin/env bash
# Installs what is missing, builds the program and the simulated game server, starts the
# simulator on 127.0.0.1 and opens the window polling it.
#   run.sh [--port N] [--bin DIR]
# --port N  the simulator's port; 26001, the first server of the window's default list, unless
#           given. The window keeps its files in run/; for another port in run/port-N/, whose
#           config.cfg is written with the simulator first when it is missing, so the window
#           polls that port and run/config.cfg is never touched.
# --bin DIR the programs already built in DIR: nothing is installed or built.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
default_port=26001

usage() {
    echo "usage: run.sh [--port N] [--bin DIR]" >&2
    exit 2
}

port=$default_port
bin=""
while [ $# -gt 0 ]; do
    [ $# -ge 2 ] || usage
    case "$1" in
        --port) port=$2 ;;
        --bin) bin=$2 ;;
        *) usage ;;
    esac
    shift 2
done
if ! [[ $port =~ ^[0-9]{1,5}$ ]] || [ $((10#$port)) -lt 1 ] || [ $((10#$port)) -gt 65535 ]; then
    echo "run.sh: --port takes a port from 1 to 65535, not '$port'" >&2
    exit 2
fi
port=$((10#$port))

if [ -z "$bin" ]; then
    scripts/install-deps.sh run
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$(nproc)"
    bin=$root/build/bin
fi
bin=$(cd "$bin" && pwd)

folder=$root/run
[ "$port" -eq "$default_port" ] || folder=$root/run/port-$port
mkdir -p "$folder"

tmp=$(mktemp -d)
sim=""
cleanup() {
    if [ -n "$sim" ]; then
        kill "$sim" 2>/dev/null || true
        wait "$sim" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

# The simulator says that it listens once its port is bound, or why it could not.
mkfifo "$tmp/sim.out"
"$bin/igi2-sim" --host 127.0.0.1 --port "$port" --players 12 --churn 20 \
    --password "${IGI2_SIM_PASSWORD:-letmein}" --log "$folder/igi2-sim.log" \
    </dev/null >"$tmp/sim.out" 2>&1 &
sim=$!
exec 3<"$tmp/sim.out"
first=""
IFS= read -r -t 20 first <&3 || true
if [[ $first != "igi2-sim listening on "* ]]; then
    kill "$sim" 2>/dev/null || true
    said=$(printf '%s\n%s' "$first" "$(cat <&3)")
    wait "$sim" 2>/dev/null || true
    sim=""
    [ -z "${said//[$'\n']/}" ] || echo "$said" >&2
    if [[ $said == *"already in use"* ]]; then
        echo "run.sh: port $port on 127.0.0.1 is already in use; choose another with --port" >&2
    else
        echo "run.sh: the simulator did not start on 127.0.0.1:$port" >&2
    fi
    exit 1
fi
echo "$first"
cat <&3 &  # its later lines, until it ends
exec 3<&-

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found. Run the window in a virtual one instead:" >&2
    echo "    xvfb-run -a -s '-screen 0 1280x800x24' ./run.sh" >&2
    exit 1
fi

# The window polls the first server of its list. A list already there is the user's: it stays
# as it is, and a note says when it starts elsewhere.
config=$folder/config.cfg
if [ "$folder" != "$root/run" ] && [ ! -e "$config" ] && [ ! -L "$config" ]; then
    (set -o noclobber && printf 'Simulator\r\n127.0.0.1\r\n%s\r\n' "$port" >"$config")
fi
if [ -f "$config" ]; then
    mapfile -t -n 3 entry <"$config"
    host=${entry[1]-} first_port=${entry[2]-}
    if [ "${host%$'\r'}" != 127.0.0.1 ] || [ "${first_port%$'\r'}" != "$port" ]; then
        echo "run.sh: the window starts on the first server of $config;" \
            "pick 127.0.0.1:$port in its list (or add it with Add server)" >&2
    fi
fi

cd "$folder"
"$bin/tallyhawk"
