#!/usr/bin/env bash
# Builds the Debian package into dist/: installs what is missing, builds the program and the
# simulator in Release with Debian's build flags (build/package), lets CPack make the .deb,
# then checks the desktop entry and the AppStream metadata it carries and runs lintian on it.
# Last it builds the tree once more from scratch (without ccache) and checks that the second
# package is byte for byte the first; if not, it keeps both in dist/ and prints what differs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh package

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# A ccache base folder (CCACHE_BASEDIR, or base_dir in a ccache.conf) has the compiler see
# relative source paths, which end up in the debugging information and so in each program's
# build-id: the package would depend on the cache. Empty, it rewrites nothing.
export CCACHE_BASEDIR=
# Neither the user's locale, time zone nor umask may reach the package (help2man's month names
# and sorting, file modes of what the install creates).
export LC_ALL=C.UTF-8 TZ=UTC
umask 022
# Every time stamp in the package (files, manual pages) is the changelog's date, so a build of
# the same tree gives the same bytes.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog -S Timestamp)
export SOURCE_DATE_EPOCH

# build FOLDER: configures, builds and packs into FOLDER/cpack from scratch; prints the .deb's
# path. Debian's flags carry the optimisation (-O2): CMake's Release flags would add -O3 after.
build() {
    rm -rf "$1" # objects left by another configuration would end up in the package
    cmake --preset release -B "$1" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
    cmake --build "$1" -j "$(nproc)" >&2
    local commands="$1/compile_commands.json"
    if grep -q -- -O3 "$commands" || ! grep -q -- -O2 "$commands"; then
        echo "package.sh: the build does not compile with Debian's -O2 alone" >&2
        exit 1
    fi
    cpack --config "$1/CPackConfig.cmake" -G DEB -B "$1/cpack" >&2
    find "$1/cpack" -maxdepth 1 -name 'tallyhawk_*.deb'
}

deb=$(build build/package)
mkdir -p dist
rm -f dist/*.second-build.deb dist/reproducibility-diff.txt # left by a run whose check failed
cp "$deb" dist/
deb="dist/$(basename "$deb")"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
lintian --pedantic --fail-on error,warning,info,pedantic "$deb"

# The same folder: the build-id of each program hashes its debugging information, which names
# the build folder.
# what_differs FIRST SECOND: diffoscope's report when it is installed (in full in dist/), else
# each member and unpacked file whose checksum differs, and the archives' listings.
what_differs() {
    local report=dist/reproducibility-diff.txt
    rm -f "$report"
    if command -v diffoscope >/dev/null; then
        diffoscope --text "$report" --max-diff-block-lines 40 "$1" "$2" >/dev/null 2>&1 || true
    fi
    if [ -s "$report" ]; then
        echo "diffoscope's report (all of it in $report):"
        head -n 120 "$report"
        return
    fi
    local a="$root/first" b="$root/second" side
    for side in "$a:$1" "$b:$2"; do
        mkdir -p "${side%%:*}/data" "${side%%:*}/control"
        dpkg-deb -x "${side#*:}" "${side%%:*}/data"
        dpkg-deb -e "${side#*:}" "${side%%:*}/control"
        { dpkg-deb --fsys-tarfile "${side#*:}" | tar tv --full-time &&
            (cd "${side%%:*}" && find data control -type f -print0 | sort -z | xargs -0 sha256sum)
        } >"${side%%:*}.list" 2>&1 || true
    done
    echo "files and tar entries that differ (sha256, first build < > second build):"
    diff "$a.list" "$b.list" | head -n 60 || true
}

echo "package.sh: building again from scratch to check that the package is reproducible"
again=$(CCACHE_DISABLE=1 build build/package)
if ! cmp -s "$deb" "$again"; then
    second="dist/$(basename "$deb" .deb).second-build.deb"
    cp "$again" "$second"
    echo "package.sh: a second build gave another package: $deb and $second differ" >&2
    what_differs "$(realpath "$deb")" "$(realpath "$second")" >&2
    exit 1
fi
echo "package: $deb ($(sha256sum "$deb" | cut -d' ' -f1), the same from two builds)"
