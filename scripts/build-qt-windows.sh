#!/usr/bin/env bash
# Builds Qt Core, Gui, Widgets and Network for 64-bit Windows from Debian's own qt6-base source, with
# the host tools of the installed Qt (same version), into a cache outside the repository.
# Prints the install prefix on the last line. Runs once (30 to 40 minutes on 2 cores); later
# runs reuse the cache.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"

version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"   # e.g. 6.4.2+dfsg-10
upstream="${version%%+*}"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/tallyhawk"
prefix="$cache/qt-$upstream-mingw-w64-network"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/qt-$upstream-src"
mkdir -p "$work"
cd "$work"
# One build at a time; an interrupted one resumes where it stopped.
exec 9>"$work/build.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Debian's source package, fetched through a deb-src list and apt state of our own so the
# machine's apt setup stays as it is.
src_dir="$(find . -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)"
if [ -z "$src_dir" ]; then
    suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    mkdir -p apt/lists/partial apt/cache/archives/partial
    echo "deb-src http://deb.debian.org/debian $suite main" >apt/sources.list
    apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
              -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
              -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
    apt-get "${apt_opts[@]}" update
    apt-get "${apt_opts[@]}" source "qt6-base=$version"
    src_dir="$(find . -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)"
fi

# Our one change to Qt's source (the patch says why), which windows.sh ships in the zip. A
# resumed build finds it applied already.
patch_file="$repo/scripts/qt-windows.patch"
if ! patch -d "$src_dir" -p1 -R --dry-run -s -f <"$patch_file" >/dev/null; then
    patch -d "$src_dir" -p1 -s -f <"$patch_file"
fi

# Only what the program needs: Core, Gui, Widgets, the windows platform plugin, the
# windowsvista style, and Network with the system's own TLS (schannel) for the alerts. The repacked source lacks wintab.h, hence no tablet events; the OpenGL
# switches must go off together or the platform plugin does not build.
features=(
    sql testlib printsupport concurrent xml dbus
    opengl opengl_desktop opengl_dynamic opengles2 vulkan tabletevent direct2d
    zstd system_zlib system_pcre2 system_png system_jpeg system_freetype system_harfbuzz
    system_doubleconversion freetype fontconfig jpeg gif icu glib openssl brotli gssapi libproxy
)
flags=()
for f in "${features[@]}"; do
    flags+=("-DFEATURE_$f=OFF")
done
# Said on, not left to the default, so a build directory configured before keeps no old OFF.
for f in network ssl schannel; do
    flags+=("-DFEATURE_$f=ON")
done

cmake -S "$src_dir" -B build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DINPUT_opengl=no "${flags[@]}"
cmake --build build -j "${TALLYHAWK_JOBS:-2}"
cmake --install build
touch "$prefix/.complete"
echo "$prefix"
