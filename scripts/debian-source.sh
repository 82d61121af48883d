#!/usr/bin/env bash
# Unpacks Debian source packages into the build cache and prints each tree's folder, one a line:
#   scripts/debian-source.sh PACKAGE [PACKAGE ...]
# The sources come from the mirrors this machine already uses, through an APT configuration of our own with
# deb-src lines for them; the system's own sources are not changed. Each tree sits in a folder named by its
# package and version, so a second run reuses it and a new Debian version lands beside the old one.
# The cache is KQ_CACHE_DIR, or kavren-quiz under XDG_CACHE_HOME (~/.cache).
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 PACKAGE [PACKAGE ...]" >&2; exit 64; }
cache=${KQ_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kavren-quiz}
apt_dir="$cache/apt"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$cache/src"

# deb-src twins of the system's deb lines, in both of APT's formats.
sources="$apt_dir/sources/system-src.sources"
{
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" && echo
  done
} >"$sources.tmp"
{
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && grep -E '^\s*deb\s' "$f" | sed -E 's/^\s*deb\s/deb-src /'
  done
} >"$apt_dir/sources/system-src.list.tmp" || true
mv "$sources.tmp" "$sources"
mv "$apt_dir/sources/system-src.list.tmp" "$apt_dir/sources/system-src.list"

apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "Debug::NoLocking=1")
# APT downloads as its own unprivileged user, who may not enter a cache under a private home.
if [ "$(id -u)" -eq 0 ]; then apt_opts+=(-o "APT::Sandbox::User=root"); fi

# One index fetch a day is plenty: source versions move only with point releases and security updates.
stamp="$apt_dir/lists/.updated"
if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440 2>/dev/null)" ]; then
  apt-get "${apt_opts[@]}" -qq update >&2
  touch "$stamp"
fi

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
