#!/usr/bin/env bash
# Installs the Debian packages a task needs; skips what is already there.
#   install-deps.sh GROUP...   run | test | windows | package | bench (none: all of them)
set -euo pipefail

# Builds the program and the simulator, with the window's icon rendered from its SVG; utf8proc
# folds the history's search (its Windows build comes from Debian's source of the same version,
# scripts/build-utf8proc-windows.sh); libpq reaches the clan's shared store (store/).
run=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev librsvg2-bin libutf8proc-dev libpq-dev)
# What test.sh builds and runs: the tests, the fuzzing (clang), the real window on Xvfb, the
# package checks, quakestat, and the core's cross build run under wine (scripts/test-windows.sh).
test=("${run[@]}" qt6-base-private-dev libgtest-dev libgmock-dev clang libclang-rt-14-dev
      xvfb xauth x11-utils qstat imagemagick xdotool xclip dpkg-dev file desktop-file-utils appstream
      help2man mingw-w64 wine wine64 googletest ninja-build
      # The shared store: libpq to build with, a scratch PostgreSQL 15 cluster and openssl for
      # its test CA.
      postgresql-15 openssl
      # setfacl for the test that an access list survives a rewrite; a window manager that
      # passes on the call for attention on a join, which xprop (x11-utils) then sees.
      acl openbox
      # A private session bus (dbus-run-session) and a notification service that keeps a
      # history; dbus-x11 gives dunst its session bus without a systemd user session.
      dbus-daemon dbus-x11 dunst)
# windows.sh: Qt built from Debian's source with the installed Qt's host tools, the program's
# resources, the zip, and the packed program checked under wine on Xvfb. fonts-wine gives wine
# the fonts Windows has (Tahoma), which --no-install-recommends would leave out. libpq and
# OpenSSL built from Debian's sources (perl runs OpenSSL's Configure), and the scratch PostgreSQL
# cluster with its client and test CA that the packed program's libpq is checked against.
windows=("${run[@]}" dpkg-dev mingw-w64 wine wine64 fonts-wine ninja-build zip unzip icoutils
         xvfb xauth x11-utils imagemagick perl postgresql-15 postgresql-client-15 openssl)
# package.sh: the Release build, its manual pages, the .deb and its checks.
package=("${run[@]}" help2man dpkg-dev file desktop-file-utils appstream lintian)
# bench.sh: the benchmarks, quakestat for the reference figure, time(1) for peak memory and
# mawk and ripgrep, the awk and the grep the players history is timed against; a scratch
# PostgreSQL cluster and its client for the shared store's figures (bench/store.sh).
bench=("${run[@]}" libbenchmark-dev qstat time mawk ripgrep postgresql-15 postgresql-client-15 openssl)

groups=("$@")
[ "${#groups[@]}" -gt 0 ] || groups=(run test windows package bench)
packages=()
for group in "${groups[@]}"; do
    case "$group" in
        run) packages+=("${run[@]}") ;;
        test) packages+=("${test[@]}") ;;
        windows) packages+=("${windows[@]}") ;;
        package) packages+=("${package[@]}") ;;
        bench) packages+=("${bench[@]}") ;;
        *)
            echo "usage: install-deps.sh [run|test|windows|package|bench]..." >&2
            exit 2
            ;;
    esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
