#!/usr/bin/env bash
# Builds utf8proc (the Unicode library of the search's folding) for 64-bit Windows as a static
# library, from Debian's own source of the installed libutf8proc-dev (same version, so both
# systems fold alike), into a cache outside the repository. Prints the install prefix on the
# last line. Takes seconds; later runs reuse the cache.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"

version="$(dpkg-query -W -f='${Version}' libutf8proc-dev)"   # e.g. 2.8.0-1
upstream="${version%-*}"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/tallyhawk"
prefix="$cache/utf8proc-$upstream-mingw-w64"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/utf8proc-$upstream-src"
mkdir -p "$work"
cd "$work"
# One build at a time: test.sh and windows.sh may both ask for it.
exec 9>"$work/build.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Debian's source package, fetched through a deb-src list and apt state of our own so the
# machine's apt setup stays as it is.
src_dir="$(find . -maxdepth 1 -type d -name "utf8proc-$upstream" | head -n 1)"
if [ -z "$src_dir" ]; then
    suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    mkdir -p apt/lists/partial apt/cache/archives/partial
    echo "deb-src http://deb.debian.org/debian $suite main" >apt/sources.list
    apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
              -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
              -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
    apt-get "${apt_opts[@]}" update >&2
    apt-get "${apt_opts[@]}" source "utf8proc=$version" >&2
    src_dir="$(find . -maxdepth 1 -type d -name "utf8proc-$upstream" | head -n 1)"
fi

rm -rf build
cmake -S "$src_dir" -B build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DUTF8PROC_INSTALL=ON -DUTF8PROC_ENABLE_TESTING=OFF >&2
cmake --build build -j "${TALLYHAWK_JOBS:-2}" >&2
cmake --install build >&2
# The licence texts the Windows zip carries (windows.sh).
mkdir -p "$prefix/share/licenses"
cp "$src_dir/LICENSE.md" "$prefix/share/licenses/utf8proc-LICENSE.md"
cp "$src_dir/debian/copyright" "$prefix/share/licenses/utf8proc-copyright.txt"
touch "$prefix/.complete"
echo "$prefix"
