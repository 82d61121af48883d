#!/usr/bin/env bash
# Installs whichever packages of the given lists are missing (default: scripts/debian-packages.txt; the web and
# arm64 builds name their own lists beside it). Needs root or sudo.
# The install is simulated first: if APT would remove any package to make room, nothing is installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=("$here/debian-packages.txt")
wanted=()
for list in "${lists[@]}"; do
  [ -f "$list" ] || list="$here/$list"
  mapfile -t -O "${#wanted[@]}" wanted < <(grep -v -E '^\s*(#|$)' "$list" | sed -E 's/\s+#.*$//; s/\s+$//')
done
missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
removed=$(DEBIAN_FRONTEND=noninteractive $sudo apt-get install -s -qq --no-install-recommends "${missing[@]}" |
  awk '$1 == "Remv" { printf "%s%s", sep, $2; sep = " " }')
if [ -n "$removed" ]; then
  echo "not installing: APT would remove $removed; install ${missing[*]} by hand once that is sorted out" >&2
  exit 1
fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
