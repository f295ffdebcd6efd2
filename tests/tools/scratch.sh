# shellcheck shell=bash
# Sourced by the real-window tests: a scratch folder $dir, removed at exit with the simulator
# stopped (a script may add its own steps in more_cleanup), and fail MESSAGE, which prints the
# message and the logs named in fail_logs that $dir holds, then exits 1.
# shellcheck source=scripts/sim-on-loopback.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/sim-on-loopback.sh"
dir=$(mktemp -d)
fail_logs=(app.out app.out.err app.err xvfb.err)
more_cleanup() { :; }
cleanup() {
    more_cleanup
    stop_sim
    rm -rf "$dir"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for f in "${fail_logs[@]}"; do
        [ -s "$dir/$f" ] && { echo "--- $f"; cat "$dir/$f"; }
    done
    exit 1
}
