#!/usr/bin/env bash
# Builds the benchmark preset and measures start-up, frame cost and peak memory beside a bare SDL2 program,
# headless. Extra arguments go to the benchmark (kq_bench --help-less: --runs N --frames N --data DIR --clip P:C).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"
exec build/bench/bench/kq_bench "$@"
