#!/usr/bin/env bash
# Installs the built game into a temporary prefix, moves the install elsewhere and hides the source
# and build trees, then plays a Level game with the installed program: it must find its own files,
# show the game and write a save that holds the template's rows.
#   scripts/check-install.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
work="$(mktemp -d)"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"  # the install must not care where it lives
for f in bin/quillo share/quillo/GameData share/applications/quillo.desktop share/icons/hicolor/512x512/apps/quillo.png; do
  [ -s "$work/moved/$f" ] || { echo "not installed: $f"; exit 1; }
done

# Out of the way while the installed game runs, back afterwards whatever happens.
hidden=()
restore() { for pair in "${hidden[@]}"; do mv "${pair#*|}" "${pair%%|*}"; done; }
trap restore EXIT
for tree in "$build" "$root"; do
  [ -d "$tree" ] || continue
  mv "$tree" "$tree.out-of-the-way-$$"
  hidden=("$tree|$tree.out-of-the-way-$$" "${hidden[@]}")
done

cd "$work"
"$work/moved/bin/quillo" --headless --autoplay --mode Level --frames 900 --screenshot "$work/shot.png" \
  --data-dir "$work/data" > "$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
[ -s "$work/shot.png" ] || { echo "no screenshot"; cat "$work/run.log"; exit 1; }
if grep -qs "could not be" "$work/run.log" "$work/data/quillo.log"; then cat "$work/run.log" "$work/data/quillo.log"; exit 1; fi
for table in Item Skin Level DailyReward Gacha IAP; do
  want="$(sqlite3 "$work/moved/share/quillo/GameData" "SELECT count(*) FROM $table")"
  got="$(sqlite3 "$work/data/GameData_User" "SELECT count(*) FROM $table")"
  if [ "$want" = 0 ] || [ "$want" != "$got" ]; then
    echo "the save holds $got $table rows, the template $want"; exit 1
  fi
done
echo "installed game: played from $work/moved with the source and build trees away; screenshot $work/shot.png"
