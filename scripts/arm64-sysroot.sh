#!/usr/bin/env bash
# Makes the arm64 sysroot the cross build compiles against and the emulator runs from, and prints its folder:
# Debian's arm64 packages of every library the game and its tests use, with what they depend on, unpacked with
# `dpkg -x`. They come from the mirrors this machine already uses, through an APT configuration of our own for
# arm64; the machine's own architectures and packages are not touched (multiarch would upgrade dozens of them).
# The sysroot sits in the cache (KQ_CACHE_DIR, or kavren-quiz under XDG_CACHE_HOME, ~/.cache) in a folder named
# by the versions of its packages, so a second run reuses it and a Debian update makes a new one. It carries a dpkg
# database of its own (var/lib/dpkg: which package holds each file, their shlibs and symbols), from which
# dpkg-shlibdeps works out the arm64 package's library dependencies.
set -euo pipefail
# shellcheck source=scripts/private-apt.sh
source "$(dirname "$0")/private-apt.sh"
cache=${KQ_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kavren-quiz}
apt_dir="$cache/apt-arm64"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/debs"
: >"$apt_dir/status"

# The system's deb lines; the architecture, and an empty list of what is installed, are ours.
private_apt_sources "$apt_dir" system deb
private_apt "$apt_dir" -o "APT::Architecture=arm64" -o "APT::Architectures=arm64" -o "Dir::State::status=$apt_dir/status"

# What the build compiles and links against (the C library and the runtime of the C++ one included, for the
# emulator), and below them whatever libraries they depend on, first alternative taken.
roots=(libc6-dev libstdc++6 libgcc-s1 libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libjpeg62-turbo-dev libpng-dev
  libyaml-dev libasound2-dev libgtest-dev libgmock-dev)
# Left out: harfbuzz's ICU flavour and ICU's headers (the game shapes no text with them), and tools.
skip='^(libicu-dev|libharfbuzz-icu0)$|-(bin|doc)$'
declare -A seen
queue=("${roots[@]}")
packages=()
while [ ${#queue[@]} -gt 0 ]; do
  for p in "${queue[@]}"; do seen[$p]=1; done
  mapfile -t found < <(apt-cache "${apt_opts[@]}" show --no-all-versions "${queue[@]}" | awk '
    /^Package:/ { name = $2 }
    /^Version:/ { print "P " name "=" $2 }
    /^(Pre-)?Depends:/ {
      sub(/^[^:]*: */, "")
      n = split($0, deps, / *, */)
      for (i = 1; i <= n; i++) { split(deps[i], alt, / *\| */); d = alt[1]; sub(/[ (:].*/, "", d); print "D " d }
    }')
  queue=()
  for line in "${found[@]}"; do
    case $line in
      P\ *) packages+=("${line#P }") ;;
      D\ *)
        dep=${line#D }
        [[ $dep =~ ^(lib|zlib1g|linux-libc-dev) ]] && ! [[ $dep =~ $skip ]] && [ -z "${seen[$dep]:-}" ] || continue
        seen[$dep]=1
        queue+=("$dep") ;;
    esac
  done
done
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)

key=$(printf '%s\n' "with its dpkg database" "${packages[@]}" | sha256sum | cut -c1-16)
sysroot="$cache/arm64-sysroot/$key"
if [ -f "$sysroot/.complete" ]; then
  echo "$sysroot"
  exit 0
fi

# A package's file, as apt-get download names it, or nothing when it is not here yet.
deb_of() { compgen -G "$apt_dir/debs/${1%%=*}_$(sed 's/:/%3a/' <<<"${1#*=}")_*.deb" | head -n1; }
missing=()
for p in "${packages[@]}"; do
  [ -n "$(deb_of "$p")" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "arm64 sysroot: downloading ${#missing[@]} packages" >&2
  (cd "$apt_dir/debs" && apt-get "${apt_opts[@]}" -qq download "${missing[@]}" >&2)
fi

echo "arm64 sysroot: unpacking ${#packages[@]} packages into $sysroot" >&2
rm -rf "$sysroot" "$sysroot.tmp"
mkdir -p "$sysroot.tmp"
db="$sysroot.tmp/var/lib/dpkg"
mkdir -p "$db/info" "$db/updates"
echo 1 >"$db/info/format"  # the multiarch layout: Multi-Arch: same packages' files are named PACKAGE:arm64.*
echo arm64 >"$db/arch"
control="$sysroot.tmp.control"
debs=()
for p in "${packages[@]}"; do
  deb=$(deb_of "$p")
  debs+=("$deb")
  dpkg -x "$deb" "$sysroot.tmp"
  rm -rf "$control"
  dpkg-deb -e "$deb" "$control"
  name=${p%%=*}
  grep -qx 'Multi-Arch: same' "$control/control" && name=$name:arm64
  { cat "$control/control"; echo "Status: install ok installed"; echo; } >>"$db/status"
  # Paths as they lie here, which is where dpkg-shlibdeps finds the libraries.
  dpkg-deb -c "$deb" | awk -v root="$sysroot" '{ p = $6; sub(/^\./, "", p); sub(/\/$/, "", p); if (p != "") print root p }' \
    >"$db/info/$name.list"
  for f in shlibs symbols; do
    if [ -f "$control/$f" ]; then cp "$control/$f" "$db/info/$name.$f"; fi
  done
done
rm -rf "$control"
# Links that point at an absolute path would lead out of the sysroot, to the machine's own files: made relative.
while IFS= read -r link; do
  target=$(readlink "$link")
  [[ $target == /* ]] || continue
  ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot.tmp$target")" "$link"
done < <(find "$sysroot.tmp" -type l)
mv "$sysroot.tmp" "$sysroot"
touch "$sysroot/.complete"
# Sysroots and packages of older versions go; this one's packages stay for the next time it is made.
find "$cache/arm64-sysroot" -mindepth 1 -maxdepth 1 ! -name "$key" -exec rm -rf {} +
for deb in "$apt_dir/debs"/*.deb; do
  printf '%s\n' "${debs[@]}" | grep -qxF "$deb" || rm -f "$deb"
done
echo "$sysroot"
