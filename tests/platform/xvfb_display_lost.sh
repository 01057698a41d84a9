#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The X server ends under the running game, as when the session closes: the game saves as it does
# when its window is closed and ends by itself with status 1 and one line on stderr, instead of
# Xlib's exit() aborting it half-way. It is playing the first quest level at the time: the
# level's board and progress are saved.
#   xvfb_display_lost.sh PATH_TO_PLOKS BUILD_FOLDER
set -euo pipefail
ploks=$(realpath "$1")
build=$(cd "$2" && pwd)
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
[ -d "$build/game/data/menu" ] || { echo "no built game data: skipped"; exit 77; }

source "$(dirname "$0")/xvfb_session.sh"
export SDL_AUDIODRIVER=dummy PLOKS_MESSAGE_BOX=stderr
export XDG_RUNTIME_DIR=$work XDG_CACHE_HOME=$work/cache
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

game=$work/game
mkdir -p "$game/data/profiles"
for entry in "$build"/game/data/*; do
  [ "$(basename "$entry")" = profiles ] || ln -s "$entry" "$game/data/"
done
cp "$ploks" "$game/ploks"
name="PloksLost$$"
printf '[main]\r\nx=-1\r\ny=-1\r\nxs=800\r\nys=600\r\nFullScreen=0\r\nColor32=0\r\nNOTCustom=0\r\nname=%s\r\nmusic=0\r\nsound=0\r\n[highscores]\r\n' \
  "$name" >"$game/game.ini"
printf '[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n' >"$game/profiles.ini"
cd "$game"

fail() { echo "FAIL: $*"; cat "$work/err" 2>/dev/null; exit 1; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

./ploks 2>"$work/err" &
game_pid=$!
find_window "$name"
wait_for_mark ready "$work/err"
find_window "$name"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 790 590
xdotool key --window "$window" Tab Return  # the logo's start button: the main menu
sleep 1.5
click 463 220  # quest: the map of episodes
sleep 2
click 131 136  # the first episode: its intro
sleep 3
click 400 300; sleep 0.5; click 400 300  # through the intro onto the board
wait_for 20 test -f data/profiles/Annquest.map || fail "the first quest level did not start"
sleep 3
click 407 417  # the tip's OK
sleep 1
click 60 560  # beside the board: closes the tutorial's page, the level's clock runs
sleep 1

# What the way out writes: the settings, the progress and the board of the level in progress.
touch -d 2000-01-01 game.ini data/profiles/Ann.sav
rm data/profiles/Annquest.map
kill "$xvfb_pid"
xvfb_pid=""
wait_for 20 eval '! kill -0 "$game_pid" 2>/dev/null' || fail "the game still runs 20 s after its display went away"
status=0
wait "$game_pid" || status=$?
game_pid=""

[ "$status" = 1 ] || fail "the game ended with status $status, not 1"
grep -qx "ploks: the display was lost; the game was saved" "$work/err" ||
  fail "no line on stderr telling that the display was lost"
! grep -q "terminate called" "$work/err" || fail "std::terminate on the way out"
for file in game.ini data/profiles/Ann.sav; do
  [ "$(stat -c %Y "$file")" -gt 946771200 ] || fail "$file was not written on the way out"
done
[ -s data/profiles/Annquest.map ] || fail "the level's board was not saved"
echo "the game saved and ended with status 1 when its display went away"
