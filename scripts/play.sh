#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it with its bundled content.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/sqlite-amalgamation.sh >/dev/null  # the game's SQLite is built from Debian's source (cmake/sqlite.cmake)
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target kavren-quiz
exec build/release/kavren-quiz "$@"
