#!/usr/bin/env bash
# Builds the Debian packages as a distribution would take them (build/deb/kavren-quiz_VERSION_ARCH.deb and
# kavren-quiz-data_VERSION_all.deb) and checks them: lintian finds nothing it has not been told why of
# (packaging/*.lintian-overrides), the program is hardened, a second build elsewhere gives the same bytes, each
# package holds what it should, and both unpacked together into a scratch root (the machine's own packages are
# left alone) make a game that runs, with a listing the software-centre tools take without a word.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
scripts/install-deps.sh debian-packages.txt debian-packages-package.txt
sqlite=$(scripts/sqlite-amalgamation.sh)  # the game's SQLite is built from Debian's source (cmake/sqlite.cmake)
fail() { echo "package: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Folders are made under the builder's umask, and the packages keep their modes: Debian's package builds use 022.
umask 022
# One commit's time stamps every file, and the compressors and archivers take it from here.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
version=$(dpkg-parsechangelog -l packaging/changelog -S Version)

# A clean build of the `deb` preset in the given source folder; its packages land in its build/deb.
build() {
  (cd "$1" && rm -rf build/deb && cmake --preset deb && cmake --build --preset deb -j"$(nproc)" && cpack --preset deb)
}
# The same files again in a folder of another name and depth, with a build cache of its own: whatever of the
# build's paths or time leaks into the packages shows as a difference. The two builds run side by side, so the
# second costs little more time.
copy="$scratch/elsewhere/kavren-quiz"
mkdir -p "$copy" "$scratch/cache/sqlite"
git ls-files -z --cached --others --exclude-standard | tar -c --null -T - | tar -x -C "$copy"
cp -a "$sqlite" "$scratch/cache/sqlite/"
build "$here" >"$scratch/build.log" 2>&1 &
first=$!
KQ_CACHE_DIR="$scratch/cache" build "$copy" >"$scratch/build-elsewhere.log" 2>&1 &
second=$!
failed=""
for job in "$first:build.log" "$second:build-elsewhere.log"; do
  wait "${job%%:*}" || { cat "$scratch/${job#*:}" >&2; failed=yes; }
done
[ -z "$failed" ] || fail "the build failed"
game=build/deb/kavren-quiz_${version}_*.deb
data=build/deb/kavren-quiz-data_${version}_all.deb
# shellcheck disable=SC2086  # the architecture is the build's, so the name is matched
game=$(ls $game)
[ -f "$data" ] || fail "no $data"
echo "packages: $game $data"
for deb in "$game" "$data"; do
  if ! cmp -s "$deb" "$copy/$deb"; then
    diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$copy/$deb") >&2 || true
    fail "$deb differs from the same build made in another folder (above: how their file lists differ, if they do)"
  fi
done
echo "reproducible: a second build in another folder gives the same bytes"

status=0
notes=$(lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$game" "$data" 2>&1) || status=$?
notes=$(grep -v '^running with root privileges' <<<"$notes" || true)
if [ -n "$notes" ] || [ $status -ne 0 ]; then
  fail "lintian (status $status): mend these, or say why in packaging/PACKAGE.lintian-overrides:"$'\n'"$notes"
fi
echo "lintian: no error, warning or note that is not explained"

# What each package holds, and how they hang together.
field() { dpkg-deb -f "$1" "$2"; }
[ "$(field "$data" Architecture)" = all ] || fail "$data is not Architecture: all"
[ "$(field "$game" Architecture)" != all ] || fail "$game is Architecture: all"
depends=$(field "$game" Depends)
grep -qF "kavren-quiz-data (= $version)" <<<"$depends" || fail "$game does not depend on kavren-quiz-data (= $version)"
for lib in libsdl2 libsdl2-ttf libsdl2-image libyaml; do
  grep -q "$lib" <<<"$depends" || fail "no dependency on $lib"
done
unpack() { mkdir -p "$2" && dpkg-deb -x "$1" "$2"; }
unpack "$game" "$scratch/game"
unpack "$data" "$scratch/data"
[ -x "$scratch/game/usr/games/kavren-quiz" ] || fail "the program is not in /usr/games"
[ -e "$scratch/game/usr/bin" ] && fail "$game has /usr/bin"
[ -e "$scratch/game/usr/share/games" ] && fail "$game holds content"
[ -f "$scratch/data/usr/share/games/kavren-quiz/scenes/main.yaml" ] || fail "$data has no content in /usr/share/games"
[ -e "$scratch/data/usr/games" ] && fail "$data holds the program"
if find "$scratch/data" -type f -exec file -b {} + | grep -q ELF; then fail "$data holds a program file"; fi
for pkg in game data; do
  name=kavren-quiz; [ $pkg = data ] && name=kavren-quiz-data
  for doc in copyright changelog.gz; do
    [ -f "$scratch/$pkg/usr/share/doc/$name/$doc" ] || fail "$name has no /usr/share/doc/$name/$doc"
  done
done
# The changelog, the listing and the package say the same version and day.
listing="$scratch/game/usr/share/metainfo/com.kavren.quiz.metainfo.xml"
day=$(date -u -d "$(dpkg-parsechangelog -l packaging/changelog -S Date)" +%F)
grep -qF "<release version=\"$version\" date=\"$day\"" "$listing" || fail "the listing's release is not $version of $day"

# The listing's screenshots are the ones kept beside it (tools/make_screenshots.sh makes them again).
for shot in $(grep -o 'https://kavrenquiz.com/screenshots/[^<]*' "$listing"); do
  file -b "packaging/screenshots/${shot##*/}" 2>/dev/null | grep -q 'PNG image data, 540 x 960' \
    || fail "the listing names ${shot##*/}, which packaging/screenshots has not as a 540×960 picture"
done

# Debian 12's build flags bring no control-flow protection (-fcf-protection), so none is asked for.
hardening-check --nocfprotection "$scratch/game/usr/games/kavren-quiz" >&2 || fail "the program is not hardened"

# Both installed together, as a player's machine has them.
root="$scratch/root"
unpack "$game" "$root"
unpack "$data" "$root"
if grep -rlF -e "$here" -e "$copy" -e "$sqlite" -e "$scratch" "$root"; then fail "the files above name a build folder"; fi
report=$(appstreamcli compose --no-net --no-color --print-report=full --origin=kavren-quiz \
  --result-root="$scratch/compose" --hints-dir="$scratch/hints" "$root")
grep -q 'Overview of generated hints' <<<"$report" && fail "appstreamcli compose has hints: $report"
scripts/check-install.sh "$root/usr" "$here" "$copy" "$sqlite"
echo "packages ok"
