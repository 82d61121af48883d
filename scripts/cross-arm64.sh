#!/usr/bin/env bash
# The game for arm64, the processor of phones, built on this machine and tried here under emulation:
#   scripts/cross-arm64.sh          installs the cross compiler and the emulator, makes the arm64 sysroot
#                                   (scripts/arm64-sysroot.sh), builds the game and its tests with
#                                   cmake/arm64-toolchain.cmake, checks the content and runs every test under
#                                   the emulator; then makes the arm64 Debian package and checks it unpacked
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
