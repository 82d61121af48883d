#!/usr/bin/env bash
# Checks an installed tree of the game the way a player's machine would use it: the files a desktop looks for,
# their validators where the machine has them, no build folder named inside the program, content found and
# checked, and a headless screen drawn from the tree after it has been moved somewhere else.
#   scripts/check-install.sh PREFIX [FORBIDDEN_PATH...]   a tree already installed (e.g. a package unpacked)
#   scripts/check-install.sh --build BUILD_DIR            installs BUILD_DIR into a scratch prefix first
# A program built for another processor runs under the emulator that KQ_EMULATOR names (its words one a line).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }
run=()
[ -z "${KQ_EMULATOR:-}" ] || mapfile -t run <<<"$KQ_EMULATOR"

if [ "${1:-}" = "--build" ]; then
  build=$(cd "$2" && pwd)
  cmake --install "$build" --prefix "$scratch/installed/usr" --strip >/dev/null
  prefix="$scratch/installed/usr"
  forbidden=("$build" "$here")
else
  prefix=$(cd "$1" && pwd)
  shift
  forbidden=("$@")
fi

# A desktop install keeps the program in bin/ and its content in share/kavren-quiz/; the Debian package, as
# Debian's games do, in games/ and share/games/kavren-quiz/.
bindir=bin content=share/kavren-quiz
if [ -e "$prefix/games/kavren-quiz" ]; then bindir=games content=share/games/kavren-quiz; fi
game="$prefix/$bindir/kavren-quiz"
for f in $bindir/kavren-quiz $content/scenes/main.yaml $content/icon.png \
         share/applications/com.kavren.quiz.desktop share/metainfo/com.kavren.quiz.metainfo.xml \
         share/man/man6/kavren-quiz.6.gz share/doc/kavren-quiz/copyright share/doc/kavren-quiz/changelog.gz \
         share/doc/kavren-quiz-data/copyright share/doc/kavren-quiz-data/changelog.gz; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
[ -e "$prefix/$content/fonts" ] && fail "fonts copied into the tree; they come from the font packages"
# The menu starts the program it names, quiet.
grep -qx 'Exec=kavren-quiz --quiet' "$prefix/share/applications/com.kavren.quiz.desktop" || fail "the menu entry's Exec"
icon=$(sed -n 's/^Icon=//p' "$prefix/share/applications/com.kavren.quiz.desktop")
for size in 16 22 24 32 48 64 128 256 512; do
  [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] || fail "no ${size}x${size} icon named $icon"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/com.kavren.quiz.desktop" || fail "desktop entry refused"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.kavren.quiz.metainfo.xml" >/dev/null \
    || fail "metainfo refused: $(appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.kavren.quiz.metainfo.xml")"
fi
zcat "$prefix/share/man/man6/kavren-quiz.6.gz" | groff -man -ww -z 2>&1 | grep . && fail "manual page warnings"
for path in "${forbidden[@]}"; do
  if strings "$game" | grep -F -q -- "$path"; then fail "the program names $path"; fi
done

# Moved as a whole, started from elsewhere, with a home of its own: content is found beside the program.
mv "$prefix" "$scratch/moved"
trap 'mv "$scratch/moved" "$prefix" 2>/dev/null; rm -rf "$scratch"' EXIT
game="$scratch/moved/$bindir/kavren-quiz"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share"
mkdir -p "$HOME"
out=$(cd / && "${run[@]}" "$game" --check) || fail "--check of the installed content failed: $out"
[ "$out" = "content ok" ] || fail "--check said: $out"
"${run[@]}" "$game" --version | grep -q '^kavren-quiz [0-9]' || fail "--version"
(cd "$scratch" && env -u SDL_AUDIODRIVER "${run[@]}" "$game" --headless --frames 30 --screenshot shot.png) \
  || fail "headless run failed"
file "$scratch/shot.png" | grep -q 'PNG image data, 540 x 960' || fail "no screenshot: $(file "$scratch/shot.png")"
[ -f "$XDG_DATA_HOME/kavren-quiz/prefs.db" ] || fail "progress not kept under XDG_DATA_HOME"
echo "installed tree ok: $prefix"
