#!/usr/bin/env bash
# Builds the benchmark preset and measures start-up, frame cost, peak memory and the longest frame beside a bare
# SDL2 program, headless, on the build's own content, and idle CPU in a real window (under xvfb-run when there is
# no display). Extra arguments go to the benchmark: --runs N --frames N --data DIR --clip PATH:CLIP --click PATH
# (repeatable; the buttons pressed after the first frame) --idle-seconds S. Then the progress store's write and
# salvage times.
# `scripts/bench.sh web` measures the browser build instead (web/bench.mjs): its download sizes, the menu's first
# frame on a cold and a warm cache, its CPU at rest beside an empty page's, and its peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = web ]; then
  scripts/web.sh
  (cd web && npm ci --no-audit --no-fund --silent)
  exec node web/bench.mjs build/web
fi
scripts/sqlite-amalgamation.sh >/dev/null  # the game's SQLite is built from Debian's source (cmake/sqlite.cmake)
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"
status=0
window=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then window=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi
"${window[@]}" build/bench/bench/kq_bench "$@" || status=$?
build/bench/bench/kq_bench_store || status=$?
exit $status
