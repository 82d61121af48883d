#!/usr/bin/env bash
# The browser build:
#   scripts/web.sh              installs what it needs and builds the page into build/web/
#   scripts/web.sh serve [PORT] serves build/web/ on 127.0.0.1 (default 8080) and prints the address
#   scripts/web.sh test         builds, runs the in-process tests under Node, then the phone test in Chromium
#                               (against the desktop debug build, which it builds too)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# Debian's emcc runs its JavaScript tools on the system's node with Debian's node modules.
export NODE_PATH=/usr/share/nodejs
what=${1:-build}
jobs=${KQ_JOBS:-8}

if [ "$what" = serve ]; then
  port=${2:-8080}
  [ -f build/web/index.html ] || { echo "no page in build/web: run scripts/web.sh first" >&2; exit 1; }
  echo "Kavren Quiz at http://127.0.0.1:$port/"
  exec node web/serve.mjs build/web "$port"
fi
case $what in build | test) ;; *) echo "usage: $0 [build | serve [PORT] | test]" >&2; exit 64 ;; esac

scripts/install-deps.sh scripts/debian-packages.txt scripts/web-packages.txt
scripts/sqlite-amalgamation.sh >/dev/null  # the game builds its own SQLite (cmake/sqlite.cmake)
prefix=$(scripts/web-libs.sh)
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=""
# The toolchain's own test runner flag is one Node 20 refuses; the tests name their own (cmake/web.cmake).
mkdir -p build
emcmake cmake -S . -B build/wasm -DCMAKE_BUILD_TYPE=Release -DKQ_WEB_DIR="$root/build/web" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >build/wasm-configure.log 2>&1 ||
  { cat build/wasm-configure.log >&2; exit 1; }
if [ "$what" = build ]; then
  cmake --build build/wasm -j "$jobs" --target kavren-quiz kq_web_page kq_web_worker
  echo "the page is in build/web/ (scripts/web.sh serve, then open http://127.0.0.1:8080/ )"
  exit 0
fi

cmake --build build/wasm -j "$jobs"
# Tests that cannot run under Node carry the label not-under-node and the reason beside it; they are listed,
# not run.
echo "in-process tests under Node; left out here (they run in the desktop suite):"
ctest --test-dir build/wasm -N -L not-under-node | grep -E '^\s+Test\s+#' || echo "  none"
ctest --test-dir build/wasm -j "$jobs" -LE not-under-node --output-on-failure --no-tests=error

# The phone test: Debian's Chromium driven by playwright-core, against the desktop game for what the screens
# should show.
if [ ! -x build/debug/kavren-quiz ]; then
  # The desktop build finds the system's libraries, not the wasm prefix's.
  env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH cmake --preset debug >/dev/null
  env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH cmake --build --preset debug -j "$jobs" --target kavren-quiz
fi
(cd web && npm ci --no-audit --no-fund --silent)
KQ_DESKTOP_GAME="$root/build/debug/kavren-quiz" node --test web/test/phone_test.mjs
