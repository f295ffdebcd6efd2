#!/usr/bin/env bash
# Builds the Debian package into dist/: installs what is missing, builds the program and the
# simulator in Release with Debian's hardening flags (build/package), lets CPack make the .deb,
# then checks the desktop entry and the AppStream metadata it carries and runs lintian on it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh lintian

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset release -B build/package -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build/package -j "$(nproc)"
rm -rf build/package/cpack
cpack --config build/package/CPackConfig.cmake -G DEB -B build/package/cpack
mkdir -p dist
deb=$(find build/package/cpack -maxdepth 1 -name 'tallyhawk_*.deb')
cp "$deb" dist/
deb="dist/$(basename "$deb")"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
lintian --fail-on error "$deb"
echo "package: $deb"
