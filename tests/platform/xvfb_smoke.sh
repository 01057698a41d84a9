#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real game under a virtual X display: it opens an 800 x 600 window titled after
# game.ini's name, Alt+Enter goes full screen and back, a second copy ends at once with 0 and
# opens no window, and ending the first copy writes game.ini back.
# With a build folder as well: started in a fresh game folder with the built data and without
# profiles.ini, Tab and Enter on the logo lead to the first player's name entry, a typed name and
# Enter create the profile in profiles.ini, and closing the window writes game.ini and ends with
# 0. Then the installed game is checked: installed under a prefix and started from there it keeps
# its settings in ~/.config/ploks and its saves in ~/.local/share/ploks.
#   xvfb_smoke.sh PATH_TO_PLOKS [BUILD_FOLDER]
set -euo pipefail
ploks=$1
build=${2:-}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }

source "$(dirname "$0")/xvfb_session.sh"

mkdir -p "$work/game/data"
cp "$ploks" "$work/game/ploks"
name="PloksSmoke$$"
printf '[main]\r\nx=-1\r\ny=-1\r\nxs=800\r\nys=600\r\nFullScreen=0\r\nColor32=0\r\nNOTCustom=0\r\nname=%s\r\nmusic=0.800000\r\nsound=0.800000\r\n[highscores]\r\n' \
  "$name" > "$work/game/game.ini"

export SDL_AUDIODRIVER=dummy PLOKS_MESSAGE_BOX=stderr XDG_RUNTIME_DIR=$work
# In sanitizer builds the system libraries SDL loads (D-Bus, X11, Mesa) leak at exit; the game's
# own start-up and shut-down are leak-checked by the headless tests instead.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

cd "$work/game"
./ploks 2>"$work/first.err" &
game_pid=$!
fail() { echo "FAIL: $*"; cat "$work/first.err"; exit 1; }

has_xdotool=0
command -v xdotool >/dev/null && has_xdotool=1
window=""
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"
  if [ $has_xdotool = 1 ]; then
    window=$(xdotool search --name "^$name\$" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
  fi
  sleep 0.1
done
if [ $has_xdotool = 1 ]; then
  [ -n "$window" ] || fail "no window titled $name"
  wait_for_mark ready "$work/first.err"
  geometry=$(xdotool getwindowgeometry "$window")
  echo "$geometry" | grep -q "Geometry: 800x600" || fail "window is not 800x600: $geometry"
  echo "$geometry" | grep -q "Position: 240,212" || fail "window is not centred: $geometry"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  # Three toggles: full screen, window, full screen. (Without a window manager the X window
  # keeps its size; the game's own state is checked in game.ini at the end.)
  for _ in 1 2 3; do
    xdotool keydown alt key Return keyup alt
    sleep 0.4
  done
else
  wait_for_mark ready "$work/first.err"
fi

# A second copy ends at once, with 0 and without a window.
start=$(date +%s)
timeout 10 ./ploks 2>"$work/second.err" || fail "the second copy ended with $?"
[ $(( $(date +%s) - start )) -le 3 ] || fail "the second copy took too long"
if [ $has_xdotool = 1 ]; then
  [ "$(xdotool search --name "^$name\$" | wc -l)" = 1 ] || fail "the second copy opened a window"
fi

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ $status = 0 ] || fail "the game ended with $status"
grep -q $'score9=0\r' game.ini || fail "the high scores were not written back"
if [ $has_xdotool = 1 ]; then
  grep -q $'FullScreen=1\r' game.ini || fail "the full-screen state was not written back"
fi
grep -q "file not found" "$work/first.err" || fail "missing pictures gave no file-not-found message"

if [ -n "$build" ] && [ $has_xdotool = 1 ] && [ -d "$build/game/data/menu" ] && command -v python3 >/dev/null; then
  fresh=$work/fresh
  mkdir -p "$fresh"
  cp -rs "$build/game/data" "$fresh/data"  # links to the built files; folders of its own
  cp "$ploks" "$fresh/ploks"
  first="PloksFirst$$"
  sed "s/^name=.*/name=$first\r/" "$work/game/game.ini" > "$fresh/game.ini"
  cd "$fresh"
  ./ploks 2>"$work/first.err" &
  game_pid=$!
  find_window "$first"
  wait_for_mark ready "$work/first.err"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  # The logo's start button takes the focus with Tab; the main menu fades in (half a second) and
  # then asks the first player's name.
  xdotool key Tab Return
  # The name entry opens in the step that writes current=0 (seconds on a busy machine).
  for _ in $(seq 200); do
    [ -f profiles.ini ] && break
    sleep 0.1
  done
  [ -f profiles.ini ] || fail "the main menu did not ask for the first player's name"
  xdotool type --delay 60 Xena
  xdotool key Return
  for _ in $(seq 100); do
    grep -q $'^0=Xena\r$' profiles.ini 2>/dev/null && break
    sleep 0.1
  done
  grep -q $'^0=Xena\r$' profiles.ini || fail "the typed name is not in profiles.ini: $(cat profiles.ini)"
  grep -q $'^current=0\r$' profiles.ini || fail "the new player is not current"
  close_window "$window" || fail "could not ask the window to close"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ $status = 0 ] || fail "the game ended with $status after its window was closed"
  grep -q $'score9=0\r' game.ini || fail "closing the window did not write game.ini"
  grep -q $'^music=0.800000\r$' game.ini || fail "the music volume was not written back"
  cd "$work/game"
fi

if [ -n "$build" ]; then
  cmake --install "$build" --prefix "$work/prefix" >/dev/null
  mkdir -p "$work/home"
  HOME=$work/home XDG_DATA_HOME="" XDG_CONFIG_HOME="" XDG_STATE_HOME="" "$work/prefix/bin/ploks" 2>"$work/first.err" &
  game_pid=$!
  wait_for_mark ready "$work/first.err"
  kill -TERM "$game_pid"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ $status = 0 ] || fail "the installed game ended with $status"
  saved=$work/home/.config/ploks/game.ini
  [ -f "$saved" ] || fail "the installed game did not write $saved"
  grep -q $'score9=0\r' "$saved" || fail "the installed game wrote no high scores"
  [ -d "$work/home/.local/share/ploks/data/profiles" ] || fail "no profiles folder"
fi
echo "PloksUnderXvfb: ok"
