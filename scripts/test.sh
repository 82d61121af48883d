#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests, checks the bundled content and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/sqlite-amalgamation.sh >/dev/null  # the game's SQLite is built from Debian's source (cmake/sqlite.cmake)
preset=${1:-debug}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
"build/$preset/kavren-quiz" --check
ctest --preset "$preset" -j"$(nproc)"
