#!/usr/bin/env bash
# Makes SQLite's amalgamation (sqlite3.c, sqlite3.h) and its recover extension from Debian's sqlite3 source
# package into the build cache, once per Debian version and version of our patch, and prints the folder.
# cmake/sqlite.cmake builds the game's SQLite from it. Needs tclsh (Debian's tcl): SQLite's own scripts put the
# amalgamation together. The recover extension gets cmake/sqlite-recover-bounds.patch: a damaged cell may claim
# 4 GiB of payload or millions of fields, and unbounded the extension would take that long to recover it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${KQ_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kavren-quiz}
patch_file="$here/../cmake/sqlite-recover-bounds.patch"
source=$("$here/debian-source.sh" sqlite3)
version=${source##*/sqlite3_}
out="$cache/sqlite/$version-$(sha256sum "$patch_file" | cut -c1-12)"
if [ ! -f "$out/.made" ]; then
  mkdir -p "$cache/sqlite"
  work=$(mktemp -d "$cache/sqlite/.making-XXXXXX")
  trap 'rm -rf "$work"' EXIT
  # Built outside the unpacked tree, which stays as Debian ships it for anything else that builds from it.
  mkdir "$work/build" "$work/out"
  (cd "$work/build" && "$source/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) ||
    { cat "$work/build/"*.log >&2; echo "could not make SQLite's amalgamation from $source" >&2; exit 1; }
  cp "$work/build/sqlite3.c" "$work/build/sqlite3.h" "$work/build/sqlite3ext.h" "$source/ext/recover/sqlite3recover.c" \
    "$source/ext/recover/sqlite3recover.h" "$source/ext/recover/dbdata.c" "$work/out/"
  patch -s -p1 -d "$work/out" <"$patch_file" || { echo "cmake/sqlite-recover-bounds.patch does not apply" >&2; exit 1; }
  touch "$work/out/.made"
  rm -rf "$out"
  mv -T "$work/out" "$out" 2>/dev/null || [ -f "$out/.made" ]
fi
echo "$out"
