#!/usr/bin/env bash
# Builds the benchmark preset and measures start-up, frame cost and peak memory beside a bare SDL2 program,
# headless, on the build's own content. Extra arguments go to the benchmark: --runs N --frames N --data DIR
# --clip PATH:CLIP --click PATH (repeatable; the buttons pressed after the first frame). Then the progress
# store's write and salvage times.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"
status=0
build/bench/bench/kq_bench "$@" || status=$?
build/bench/bench/kq_bench_store || status=$?
exit $status
