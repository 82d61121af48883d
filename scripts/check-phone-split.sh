#!/usr/bin/env bash
# Builds the game the way a phone build would leave it (KQ_HEADLESS off: no driver, no headless mode) and checks
# that the desktop-only options are really gone from it, so that split cannot quietly rot.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/sqlite-amalgamation.sh >/dev/null  # the game's SQLite is built from Debian's source (cmake/sqlite.cmake)
cmake --preset phone-split >/dev/null
cmake --build --preset phone-split -j"$(nproc)" --target kavren-quiz
game=build/phone-split/kavren-quiz
for option in --drive --headless; do
  if "$game" "$option" >/dev/null 2>&1; then echo "phone split: $option is still there" >&2; exit 1; fi
  if "$game" --help | grep -q -- "$option"; then echo "phone split: --help still lists $option" >&2; exit 1; fi
done
if nm -C "$game" | grep -q 'runDriver'; then echo "phone split: the driver is still linked in" >&2; exit 1; fi
echo "phone split ok"
