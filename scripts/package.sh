#!/usr/bin/env bash
# Builds the Debian package (build/release/kavren-quiz_VERSION_ARCH.deb), unpacks it into a scratch root (the
# machine's own packages are left alone) and checks the installed game from there: its content, a headless
# screen, its desktop files, and that it names no folder of this build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/sqlite-amalgamation.sh >/dev/null  # the game's SQLite is built from Debian's source (cmake/sqlite.cmake)
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target kavren-quiz kq_data kq_manual
rm -f build/release/kavren-quiz_*.deb
cpack --preset deb >/dev/null
deb=$(ls build/release/kavren-quiz_*.deb)
echo "package: $deb"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libsdl2 libsdl2-ttf libsdl2-image libyaml; do
  grep -q "$lib" <<<"$depends" || { echo "package: no dependency on $lib" >&2; exit 1; }
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
scripts/check-install.sh "$root/usr" "$PWD"
