# shellcheck shell=bash
# An APT configuration of our own beside the machine's, sourced by the scripts that fetch Debian packages
# (arm64-sysroot.sh, debian-source.sh): it reads the mirrors this machine already uses and keeps its own lists and
# state in a folder of the cache, so the system's sources, lists and packages are never touched.

# private_apt_sources DIR NAME TYPE: the system's deb lines as TYPE lines (deb, or deb-src for the sources of the
# same packages), in both of APT's formats, as DIR/sources/NAME.sources and NAME.list.
private_apt_sources() {
  local dir=$1 name=$2 type=$3 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -E "s/^Types:.*/Types: $type/" "$f" && echo
  done >"$dir/sources/$name.sources.tmp"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && grep -E '^\s*deb\s' "$f" | sed -E "s/^\s*deb\s/$type /"
  done >"$dir/sources/$name.list.tmp" || true
  mv "$dir/sources/$name.sources.tmp" "$dir/sources/$name.sources"
  mv "$dir/sources/$name.list.tmp" "$dir/sources/$name.list"
}

# private_apt DIR [OPTION ...]: fills apt_opts with the options that keep APT to DIR's sources and lists (and the
# further options given), then fetches the indexes, at most once a day: versions move only with point releases and
# security updates.
private_apt() {
  local dir=$1
  shift
  apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$dir/sources"
    -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
    -o "Debug::NoLocking=1" "$@")
  # APT downloads as its own unprivileged user, who may not enter a cache under a private home.
  if [ "$(id -u)" -eq 0 ]; then apt_opts+=(-o "APT::Sandbox::User=root"); fi
  local stamp="$dir/lists/.updated"
  if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440 2>/dev/null)" ]; then
    apt-get "${apt_opts[@]}" -qq update >&2
    touch "$stamp"
  fi
}
