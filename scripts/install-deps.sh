#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run need; skips what is already there.
set -euo pipefail

packages=(cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth qstat
          imagemagick xdotool xclip librsvg2-bin dpkg-dev file desktop-file-utils appstream
          # setfacl for the test that an access list survives a rewrite
          acl
          # The call for attention on a join: a window manager to pass it on, xprop to see it.
          openbox x11-utils
          # The Windows build: cross compiler, wine to run it, GoogleTest's sources, and what
          # windows.sh needs to build Qt from Debian's source and pack the zip.
          mingw-w64 wine wine64 googletest ninja-build zip unzip)
if [ "$#" -gt 0 ]; then
    packages+=("$@")
fi

missing=()
for p in "${packages[@]}"; do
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
