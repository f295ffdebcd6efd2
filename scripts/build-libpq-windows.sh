#!/usr/bin/env bash
# Builds libpq (PostgreSQL's client library, which the shared store speaks through) for 64-bit
# Windows from Debian's own postgresql-15 source, with TLS from Debian's own openssl source,
# into a cache outside the repository. Prints the install prefix on the last line. Runs once
# (about two and a half minutes on 2 cores); later runs reuse the cache.
#
# OpenSSL is built static and linked into libpq.dll: the zip then carries one DLL, and no
# other program's libssl/libcrypto DLL on the PATH can be picked up in its place.
set -euo pipefail

major=15
cache="${XDG_CACHE_HOME:-$HOME/.cache}/tallyhawk"
prefix="$cache/libpq-$major-mingw-w64"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/libpq-$major-src"
mkdir -p "$work"
cd "$work"
# One build at a time: test.sh and windows.sh may both ask for it.
exec 9>"$work/build.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Debian's source packages, fetched through a deb-src list and apt state of our own so the
# machine's apt setup stays as it is. The security suite too: both get fixes there.
if [ ! -f sources.done ]; then
    suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    mkdir -p apt/lists/partial apt/cache/archives/partial
    {
        echo "deb-src http://deb.debian.org/debian $suite main"
        echo "deb-src http://deb.debian.org/debian $suite-updates main"
        echo "deb-src http://deb.debian.org/debian-security $suite-security main"
    } >apt/sources.list
    apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
              -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
              -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
    apt-get "${apt_opts[@]}" update >&2
    rm -rf openssl-* postgresql-"$major"-*
    apt-get "${apt_opts[@]}" source openssl "postgresql-$major" >&2
    touch sources.done
fi
ssl_src="$(find "$work" -maxdepth 1 -type d -name 'openssl-*' | head -n 1)"
pg_src="$(find "$work" -maxdepth 1 -type d -name "postgresql-$major-*" | head -n 1)"
echo "sources: $ssl_src $pg_src" >&2
jobs="${TALLYHAWK_JOBS:-2}"
ssl="$work/ssl"   # static, linked into libpq.dll, so it stays out of the prefix

# OpenSSL's libraries only (no programs, no tests, no loadable modules).
if [ ! -f "$ssl/.complete" ]; then
    rm -rf ssl-build "$ssl"
    mkdir ssl-build
    (cd ssl-build &&
        CC=gcc-posix perl "$ssl_src/Configure" mingw64 --cross-compile-prefix=x86_64-w64-mingw32- \
            no-shared no-tests no-module --prefix="$ssl" --libdir=lib \
            --openssldir="$ssl/etc" >&2 &&
        make -j "$jobs" build_libs >&2 &&
        make install_dev >&2)
    touch "$ssl/.complete"
fi

# libpq alone: configure the whole tree, then make only libpq and the src/port and src/common
# it links.
rm -rf pg-build
mkdir pg-build
(cd pg-build &&
    "$pg_src/configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
        --prefix="$prefix" --with-openssl --without-readline --without-icu --without-zlib \
        --without-lz4 --without-zstd --disable-nls \
        CPPFLAGS="-I$ssl/include" LDFLAGS="-L$ssl/lib" \
        LIBS="-lcrypt32 -lws2_32 -luser32 -lgdi32 -ladvapi32" >&2 &&
    make -j "$jobs" -C src/interfaces/libpq >&2)

# The client's headers, the DLL and its import library; the DLL without its debug data (5.7 MB
# down to 4.5 MB, most of it OpenSSL).
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/bin" "$prefix/share/licenses"
lib="pg-build/src/interfaces/libpq"
cp "$pg_src/src/interfaces/libpq/libpq-fe.h" "$pg_src/src/interfaces/libpq/libpq-events.h" \
    "$pg_src/src/include/postgres_ext.h" pg-build/src/include/pg_config_ext.h "$prefix/include/"
cp "$lib/libpq.a" "$prefix/lib/libpq.dll.a"
x86_64-w64-mingw32-strip --strip-unneeded -o "$prefix/bin/libpq.dll" "$lib/libpq.dll"

# The licence texts the Windows zip carries (windows.sh), and where the sources came from.
cp "$pg_src/COPYRIGHT" "$prefix/share/licenses/PostgreSQL-COPYRIGHT.txt"
cp "$pg_src/debian/copyright" "$prefix/share/licenses/PostgreSQL-copyright.txt"
cp "$ssl_src/LICENSE.txt" "$prefix/share/licenses/OpenSSL-LICENSE.txt"
cp "$ssl_src/debian/copyright" "$prefix/share/licenses/OpenSSL-copyright.txt"
{
    echo "libpq.dll is built from Debian's source packages $(basename "$(ls "$work"/postgresql-"$major"_*.dsc)" .dsc)"
    echo "(libpq only) and $(basename "$(ls "$work"/openssl_*.dsc)" .dsc) (static, linked into libpq.dll),"
    echo "unchanged, by scripts/build-libpq-windows.sh."
} >"$prefix/share/licenses/libpq-source.txt"
touch "$prefix/.complete"
echo "$prefix"
