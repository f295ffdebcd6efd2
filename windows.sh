#!/usr/bin/env bash
# Makes the Windows build: dist/tallyhawk-windows-x86_64.zip with the program, the simulator,
# the Qt, libpq and MinGW runtime DLLs they need and the licence texts (utf8proc's too, linked
# into the program), then checks the packed program under wine on a virtual display against the
# Linux simulator, keeps its screenshot in docs/screenshot-windows.png and checks its recorder and
# its libpq against a scratch PostgreSQL on loopback. The
# first run builds Qt for Windows from Debian's qt6-base source into ~/.cache/tallyhawk (30 to
# 40 minutes on 2 cores), utf8proc from Debian's utf8proc source (seconds) and libpq with OpenSSL
# from Debian's postgresql-15 and openssl sources (two to three minutes); later runs reuse them.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
jobs=${TALLYHAWK_JOBS:-2}
step() { echo "windows.sh: $1 after $((SECONDS - start)) s"; }
start=$SECONDS

scripts/install-deps.sh windows
qt=$(scripts/build-qt-windows.sh | tail -n 1)
step "Qt for Windows ready in $qt"
utf8proc=$(scripts/build-utf8proc-windows.sh | tail -n 1)  # linked into the program
step "utf8proc for Windows ready in $utf8proc"
libpq=$(scripts/build-libpq-windows.sh | tail -n 1)  # the shared store's client library
step "libpq for Windows ready in $libpq"

# The window for Windows, and the simulator for Linux to check it against.
host_cmake=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake  # the installed Qt's tools
# A build configured against another Qt (an older cache) starts again: CMake keeps where it
# found each Qt package.
if [ -f build/windows/CMakeCache.txt ] && ! grep -qF "Qt6_DIR:PATH=$qt/" build/windows/CMakeCache.txt; then
    rm -rf build/windows/CMakeCache.txt build/windows/CMakeFiles
fi
cmake --preset windows -DCMAKE_PREFIX_PATH="$qt;$utf8proc;$libpq" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" >/dev/null
cmake --build --preset windows -j "$jobs"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target igi2-sim
step "cross build done"

# The program carries its icon, its version (the project's one number) and its manifest, as
# Explorer, the taskbar and the file's properties read them.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
resources=$(wrestool -l build/windows/bin/tallyhawk.exe)
for want in "--type=14 --name='IDI_ICON1'" "--type=16 --name=1 " "--type=24 --name=1 "; do
    grep -qF -- "$want" <<<"$resources" || { echo "windows.sh: tallyhawk.exe lacks $want" >&2; exit 1; }
done
wrestool -x --raw --type=16 build/windows/bin/tallyhawk.exe | strings -el -n 2 | grep -qx "$version" ||
    { echo "windows.sh: tallyhawk.exe's version is not $version" >&2; exit 1; }
wrestool -x --raw --type=24 build/windows/bin/tallyhawk.exe | grep -q 'PerMonitorV2' ||
    { echo "windows.sh: tallyhawk.exe's manifest asks for no per-monitor DPI awareness" >&2; exit 1; }

# The folder that becomes the zip: programs, DLLs beside them, plugins in the folders Qt looks
# for next to the program.
name=tallyhawk-windows-x86_64
stage="$root/build/windows/$name"
rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/tls" "$stage/licenses"
cp build/windows/bin/tallyhawk.exe build/windows/bin/igi2-sim.exe "$stage/"
cp "$qt"/bin/Qt6Core.dll "$qt"/bin/Qt6Gui.dll "$qt"/bin/Qt6Widgets.dll "$qt"/bin/Qt6Network.dll \
    "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
# The shared store's client, with OpenSSL linked in.
cp "$libpq/bin/libpq.dll" "$stage/"
# HTTPS for the alerts through Windows' own TLS.
cp "$qt/plugins/tls/qschannelbackend.dll" "$stage/tls/"
# The MinGW runtime: the posix-thread variant of GCC's, and winpthreads.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$(find /usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib \
        -name "$dll" | head -n 1)" "$stage/"
done
# Debug symbols make up most of the runtime's size and no user needs them.
find "$stage" -iname '*.dll' -o -iname '*.exe' | xargs x86_64-w64-mingw32-strip --strip-unneeded
cp README.md "$stage/"
[ -f LICENSE ] && cp LICENSE "$stage/LICENSE.txt"
qt_src=$(find "${XDG_CACHE_HOME:-$HOME/.cache}/tallyhawk" -maxdepth 2 -type d -name 'qt6-base-*' | head -n 1)
cp "$qt_src/LICENSES/LGPL-3.0-only.txt" "$qt_src/LICENSES/GPL-3.0-only.txt" "$stage/licenses/"
cp "$qt_src/debian/copyright" "$stage/licenses/Qt-qt6-base-copyright.txt"
# The LGPL asks to say where Qt's exact source is and what was changed in it.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
cp scripts/qt-windows.patch "$stage/licenses/Qt-changes.patch"
sed "s/@QT_VERSION@/$qt_version/g" scripts/qt-windows-source.txt.in \
    >"$stage/licenses/Qt-source.txt"
# utf8proc, linked into tallyhawk.exe, under the MIT licence (and its Unicode data under
# Unicode's): its own licence text and Debian's copyright file of the source it was built from.
cp "$utf8proc"/share/licenses/utf8proc-* "$stage/licenses/"
# libpq under PostgreSQL's licence and the OpenSSL in it under Apache 2.0, with Debian's copyright
# files of both sources and which versions they were.
cp "$libpq"/share/licenses/* "$stage/licenses/"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/MinGW-gcc-runtime-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/MinGW-w64-winpthreads-copyright.txt"

export WINEDEBUG=-all WINEPREFIX="$root/build/windows/wine" WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w  # a new prefix sets itself up after wineboot returns (its service manager too)
fi
# Debian's wine does not load the fonts of fonts-wine from its own folder, so a program asking for
# Tahoma, as the window does, would get whatever font comes first. In the prefix's Fonts folder
# they are found, and the screenshot shows the font Windows has.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
for font in /usr/share/wine/fonts/*.ttf; do
    [ -e "$fonts/$(basename "$font")" ] || ln -s "$font" "$fonts/"
done
trap 'wineserver -k 2>/dev/null || true' EXIT

# Every DLL a packed file imports is packed too or comes with Windows.
missing=0
while read -r dll; do
    lower=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
    if [ -z "$(find "$stage" -iname "$dll" | head -n 1)" ] &&
        [ ! -f "$WINEPREFIX/drive_c/windows/system32/$lower" ] && [[ "$lower" != api-ms-win-* ]]; then
        echo "windows.sh: $dll is imported but neither packed nor part of Windows" >&2
        missing=1
    fi
done < <(find "$stage" -iname '*.exe' -o -iname '*.dll' | xargs -n 1 x86_64-w64-mingw32-objdump -p |
    sed -n 's/^\s*DLL Name: //p' | sort -u)
[ "$missing" -eq 0 ] || exit 1

mkdir -p dist
rm -f "dist/$name.zip"
(cd "$(dirname "$stage")" && zip -qr "$root/dist/$name.zip" "$name")
step "packed dist/$name.zip ($(du -k "dist/$name.zip" | cut -f1) KiB)"

# The packed program, unpacked afresh, against the Linux simulator.
check=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$check"' EXIT
unzip -q "dist/$name.zip" -d "$check"
tests/tools/real_window.sh "$check/$name/tallyhawk.exe" build/bin/igi2-sim \
    docs/screenshot-windows.png docs/screenshot-windows-servers.png
step "checked under wine; screenshots in docs/screenshot-windows.png and docs/screenshot-windows-servers.png"
# Its recorder: players.log from the Linux simulators, the console's Ctrl+C, the service's
# registration and an alert to loopback.
tests/tools/windows_record.sh "$check/$name/tallyhawk.exe" build/bin/igi2-sim
step "recorder checked under wine"
# Its libpq: --store-init against a Linux PostgreSQL on loopback, over TLS and without.
tests/tools/windows_store.sh "$check/$name/tallyhawk.exe"
step "store checked under wine"
