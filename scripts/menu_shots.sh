#!/usr/bin/env bash
# Draws a picture of every menu with the game's own renderer (the mouse tour of the menu tests)
# and squeezes them into docs/menus/ (64 colours with pngquant, so each stays small).
#   scripts/menu_shots.sh [BUILD_FOLDER]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
out=$ROOT/docs/menus
mkdir -p "$out"
(cd "$BUILD/tests/app/work" && PLOKS_MENU_SHOTS=$out ../app_tests --gtest_filter=MenuTour.WithThe* >/dev/null)
command -v pngquant >/dev/null || { echo "pngquant is not installed: pictures left as drawn"; exit 0; }
for png in "$out"/*.png; do
  case $(basename "$png") in preview_*) continue ;; esac  # the menu files' own previews
  pngquant --force --speed 1 --strip --ext .png 64 "$png"
done
ls "$out"/*.png | grep -v /preview_ | xargs du -ch | tail -1
