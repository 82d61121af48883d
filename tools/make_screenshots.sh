#!/usr/bin/env bash
# Makes the software-centre listing's screenshots with the game itself: the main menu, a question of the picture
# quiz and the codex, in English and in Russian, 540×960, from a fixed seed with no ads over them, so a remake
# gives the same pictures.
#   tools/make_screenshots.sh [GAME] [OUT]   GAME: a built kavren-quiz (default build/release/kavren-quiz)
#                                            OUT: where they go (default packaging/screenshots)
# A game built for another processor runs under the emulator that KQ_EMULATOR names (its words one a line).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-"$here/build/release/kavren-quiz"}
out=${2:-"$here/packaging/screenshots"}
[ -x "$game" ] || { echo "make_screenshots: no game at $game (build it: cmake --preset release && cmake --build --preset release)" >&2; exit 1; }
emulator=()
[ -z "${KQ_EMULATOR:-}" ] || mapfile -t emulator <<<"$KQ_EMULATOR"
mkdir -p "$out"
out=$(cd "$out" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The steps to each screen from the start, one run each.
declare -A steps=(
  [menu]=""
  [question]=$'click Canvas/MainMenu/PictureMode\nadvance 1.5\nclick Canvas/PictureQuiz/Menu/PlayButton'
  [codex]=$'click Canvas/MainMenu/CodexButton'
)
# Each language on a progress file of its own, the language stored before the runs that start in it.
for lang in en ru; do
  suffix=""; code=0
  if [ "$lang" = ru ]; then suffix=_ru; code=1; fi
  run() { env -u SDL_AUDIODRIVER "${emulator[@]}" "$game" --drive --headless --seed 7 --ads none --prefs "$scratch/$lang.db" 2>/dev/null; }
  printf 'pref Language %s\nquit\n' "$code" | run >/dev/null
  for shot in menu question codex; do
    answers=$(printf 'advance 1.5\n%s\nadvance 1.5\nscreenshot %s\nquit\n' "${steps[$shot]}" "$scratch/$shot$suffix.png" | run)
    if grep -q '^error' <<<"$answers"; then
      echo "make_screenshots: $shot$suffix: $(grep '^error' <<<"$answers" | head -1)" >&2
      exit 1
    fi
  done
done
for shot in "$scratch"/*.png; do mv "$shot" "$out/"; done
echo "screenshots in $out: $(cd "$out" && ls ./*.png | tr '\n' ' ')"
