#!/usr/bin/env bash
# The game for arm64, the processor of phones, built on this machine and tried here under emulation:
#   scripts/cross-arm64.sh          installs the cross compiler and the emulator, makes the arm64 sysroot
#                                   (scripts/arm64-sysroot.sh), builds the game and its tests with
#                                   cmake/arm64-toolchain.cmake, checks the content and runs every test under
#                                   the emulator; then makes the arm64 Debian packages (the game's and the
#                                   content's, as scripts/package.sh makes the amd64 ones) and checks them
#                                   unpacked, the game run under the emulator
#   scripts/cross-arm64.sh bench    the same build's benchmarks, under the emulator (scripts/bench.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh scripts/debian-packages.txt scripts/debian-packages-arm64.txt
scripts/sqlite-amalgamation.sh >/dev/null  # the game's SQLite is built from Debian's source (cmake/sqlite.cmake)
KQ_ARM64_SYSROOT=$(scripts/arm64-sysroot.sh)
export KQ_ARM64_SYSROOT
emulator=(qemu-aarch64-static -L "$KQ_ARM64_SYSROOT")
# A build made against an older sysroot remembers that sysroot's paths: it starts afresh on the new one.
configure() {
  local fresh=() stamp="build/$1/arm64-sysroot.txt"
  [ "$(cat "$stamp" 2>/dev/null)" = "$KQ_ARM64_SYSROOT" ] || fresh=(--fresh)
  cmake --preset "$1" "${fresh[@]}" >/dev/null
  echo "$KQ_ARM64_SYSROOT" >"$stamp"
}

if [ "${1:-}" = "bench" ]; then
  shift
  configure arm64-bench
  cmake --build --preset arm64-bench -j"$(nproc)"
  status=0
  window=()
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then window=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi
  "${window[@]}" "${emulator[@]}" build/arm64-bench/bench/kq_bench "$@" || status=$?
  "${emulator[@]}" build/arm64-bench/bench/kq_bench_store || status=$?
  exit $status
fi

configure arm64
cmake --build --preset arm64 -j"$(nproc)"
"${emulator[@]}" build/arm64/kavren-quiz --check
ctest --preset arm64 -j"$(nproc)"

# The packages, built the way the amd64 ones are (the deb preset: Debian's hardened flags, the games layout); the
# game's library dependencies worked out by dpkg-shlibdeps from the sysroot's own package database.
umask 022  # as scripts/package.sh: Debian's modes, one commit's time on every file
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
configure arm64-deb
cmake --build --preset arm64-deb -j"$(nproc)"
rm -f build/arm64-deb/*.deb
DPKG_ADMINDIR="$KQ_ARM64_SYSROOT/var/lib/dpkg" cpack --preset arm64-deb >/dev/null
version=$(dpkg-parsechangelog -l packaging/changelog -S Version)
game=build/arm64-deb/kavren-quiz_${version}_arm64.deb
data=build/arm64-deb/kavren-quiz-data_${version}_all.deb
[ -f "$game" ] && [ -f "$data" ] || { echo "cross-arm64: no $game and $data" >&2; exit 1; }
depends=$(dpkg-deb -f "$game" Depends)
echo "arm64 package: $game, depends: $depends"
for lib in libc6 libsdl2-2.0-0 libsdl2-ttf libsdl2-image libyaml "kavren-quiz-data (= $version)"; do
  grep -qF "$lib" <<<"$depends" || { echo "cross-arm64: $game does not depend on $lib" >&2; exit 1; }
done
file -b build/arm64-deb/kavren-quiz | grep -q 'ARM aarch64' || { echo "cross-arm64: the packaged program is not arm64" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$game" "$root"
dpkg-deb -x "$data" "$root"
KQ_EMULATOR=$(printf '%s\n' "${emulator[@]}") scripts/check-install.sh "$root/usr" "$PWD" "$KQ_ARM64_SYSROOT"
