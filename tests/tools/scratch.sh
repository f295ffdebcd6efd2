# shellcheck shell=bash
# Sourced by the real-window tests: a scratch folder $dir, removed at exit with the simulator
# stopped (a script may add its own steps in more_cleanup), and fail MESSAGE, which prints the
# message and the logs named in fail_logs that $dir holds, then exits 1.
# shellcheck source=scripts/sim-on-loopback.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/sim-on-loopback.sh"
dir=$(mktemp -d)
# The window's notices must not reach the user's desktop: its session bus is one that is not.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-session-bus"
# Nor its settings the user's: Qt keeps them under XDG_CONFIG_HOME, else HOME's .config.
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config"
mkdir -p "$HOME"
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
# in_display ARGS...: writes $dir/run/config.cfg naming the simulator on $port, then runs the
# calling script ($self) again on a virtual display, from $dir/run, as --in-display ARGS...
in_display() {
    mkdir -p "$dir/run"
    printf 'Sim\r\n127.0.0.1\r\n%s\r\n' "$port" >"$dir/run/config.cfg"
    (cd "$dir/run" && xvfb-run -a -s '-screen 0 1280x600x24' "$self" --in-display "$@") \
        2>"$dir/xvfb.err"
}
