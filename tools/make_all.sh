#!/usr/bin/env bash
# Remakes every generated picture, sound and question bank under data/.
#   tools/make_all.sh            write into data/
#   tools/make_all.sh DIR        write into DIR instead (DIR/pictures, DIR/sounds, DIR/banks),
#                                e.g. to compare with the committed data: diff -r DIR data
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../data"}
mkdir -p "$out"
# the contact sheet is for a person to review every face side by side; it is not shipped
"$here/make_portraits.py" --out "$out/pictures/characters" --sheet "$here/../build/portraits_sheet.png"
"$here/make_ui_art.py" --out "$out/pictures/ui"
"$here/make_sounds.py" --out "$out/sounds"
# the banks check that every portrait exists, so they come last
"$here/make_banks.py" --out "$out/banks" --data "$out"
