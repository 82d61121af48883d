#!/usr/bin/env bash
# Unpacks Debian source packages into the build cache and prints each tree's folder, one a line:
#   scripts/debian-source.sh PACKAGE [PACKAGE ...]
# The sources come from the mirrors this machine already uses, through an APT configuration of our own with
# deb-src lines for them; the system's own sources are not changed. Each tree sits in a folder named by its
# package and version, so a second run reuses it and a new Debian version lands beside the old one.
# The cache is KQ_CACHE_DIR, or kavren-quiz under XDG_CACHE_HOME (~/.cache).
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 PACKAGE [PACKAGE ...]" >&2; exit 64; }
# shellcheck source=scripts/private-apt.sh
source "$(dirname "$0")/private-apt.sh"
cache=${KQ_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kavren-quiz}
apt_dir="$cache/apt"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$cache/src"

# deb-src twins of the system's deb lines; what apt-get source fetches is kept in the cache too.
private_apt_sources "$apt_dir" system-src deb-src
private_apt "$apt_dir" -o "Dir::Cache::Archives=$apt_dir/archives"

for pkg in "$@"; do
  version=$(apt-cache "${apt_opts[@]}" showsrc "$pkg" 2>/dev/null |
    awk -v p="$pkg" '$1 == "Package:" { name = $2 } $1 == "Version:" && name == p { print $2; exit }')
  [ -n "$version" ] || { echo "no Debian source package named $pkg" >&2; exit 1; }
  dest="$cache/src/${pkg}_${version//:/%}"
  if [ ! -f "$dest/.unpacked" ]; then
    rm -rf "$dest" "$dest.tmp"
    mkdir -p "$dest.tmp"
    (cd "$dest.tmp" && apt-get "${apt_opts[@]}" -qq source "$pkg=$version" >&2)
    tree=$(find "$dest.tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [ -n "$tree" ] || { echo "apt-get source $pkg unpacked nothing" >&2; exit 1; }
    mv "$tree" "$dest"
    rm -rf "$dest.tmp"
    touch "$dest/.unpacked"
  fi
  echo "$dest"
done
