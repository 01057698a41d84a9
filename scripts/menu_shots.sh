#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws a picture of every menu file with the game's own renderer, as the tests reach each one
# (the mouse tour of the menus, then the menus of play), and squeezes them into docs/menus/ (64
# colours with pngquant, so each stays small). Data test MenuPictures checks that every menu file
# has its picture.
#   scripts/menu_shots.sh [BUILD_FOLDER]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
out=$ROOT/docs/menus
mkdir -p "$out"
(cd "$BUILD/tests/app/work" &&
  PLOKS_MENU_SHOTS=$out ../app_tests --gtest_filter='MenuTour.WithThe*:MenuShots.*' >/dev/null)
command -v pngquant >/dev/null || { echo "pngquant is not installed: pictures left as drawn"; exit 0; }
for png in "$out"/*.png; do
  pngquant --force --speed 1 --strip --ext .png 64 "$png"
done
du -ch "$out"/*.png | tail -1
