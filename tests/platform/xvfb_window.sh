#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's window under a virtual X display with a window manager (openbox): it is resized to
# odd sizes and maximised, and clicks still press the buttons drawn under them (the logo's start
# button in a window smaller than the picture, the name dialog's OK button in a window with
# bars, the main menu's exit button in a maximised window at twice the size); the size and the
# maximised state return at the next start, and un-maximising there gives the size back.
#   xvfb_window.sh PATH_TO_PLOKS BUILD_FOLDER
set -euo pipefail
ploks=$(realpath "$1")
build=$(cd "$2" && pwd)
for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
[ -d "$build/game/data/menu" ] || { echo "no built game data: skipped"; exit 77; }

export XVFB_SCREEN=1700x1300x24  # room for a maximised window at twice the picture's size
source "$(dirname "$0")/xvfb_session.sh"
export SDL_AUDIODRIVER=dummy PLOKS_MESSAGE_BOX=stderr XDG_RUNTIME_DIR=$work
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# A window manager whose Super+Up maximises and restores.
cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="W-Up"><action name="ToggleMaximize"/></keybind>
  </keyboard>
</openbox_config>
XML
openbox --config-file "$work/rc.xml" >/dev/null 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true; cleanup' EXIT
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  { echo "FAIL: openbox did not start"; exit 1; }

game=$work/game
mkdir -p "$game"
cp -rs "$build/game/data" "$game/data"
cp "$ploks" "$game/ploks"
name="PloksWindow$$"
printf '[main]\r\nx=-1\r\ny=-1\r\nxs=800\r\nys=600\r\nFullScreen=0\r\nColor32=0\r\nNOTCustom=0\r\nname=%s\r\nmusic=0\r\nsound=0\r\n[highscores]\r\n' \
  "$name" >"$game/game.ini"
cd "$game"

fail() { echo "FAIL: $*"; cat "$work/err" 2>/dev/null; exit 1; }
start_game() {
  ./ploks 2>"$work/err" &
  game_pid=$!
  wait_for_mark ready "$work/err"
  find_window "$name"  # the window that stays (the renderer choice may open one and close it)
}
end_game() {
  status=0
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$game_pid" || status=$?
  game_pid=""
  [ $status = 0 ] || fail "the game ended with $status"
}
client_size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
# Waits (up to 10 s: a busy machine) until the window has the client size $1 (WxH).
expect_size() {
  for _ in $(seq 100); do [ "$(client_size)" = "$1" ] && return 0; sleep 0.1; done
  fail "the window is $(client_size), not $1"
}
# Clicks the game point ($1, $2) of an 800 x 600 picture shown in a window of client size
# $3 x $4: in whole steps while one fits, else shrunk to fit, centred in bars either way.
click_game_point() {
  local gx=$1 gy=$2 ww=$3 wh=$4 vw vh step
  step=$(( ww / 800 < wh / 600 ? ww / 800 : wh / 600 ))
  if [ $step -ge 1 ]; then
    vw=$(( 800 * step )); vh=$(( 600 * step ))
  elif [ $(( ww * 600 )) -le $(( wh * 800 )) ]; then
    vw=$ww; vh=$(( ww * 600 / 800 ))
  else
    vh=$wh; vw=$(( wh * 800 / 600 ))
  fi
  local wx=$(( (ww - vw) / 2 + (2 * gx + 1) * vw / 1600 ))
  local wy=$(( (wh - vh) / 2 + (2 * gy + 1) * vh / 1200 ))
  xdotool mousemove --window "$window" "$wx" "$wy" click 1
}
# click_until GX GY WW WH COMMAND...: clicks the game point every 2 s (a busy machine may still
# be loading, or fading a menu in) until the command succeeds; false after 30 s.
click_until() {
  local gx=$1 gy=$2 ww=$3 wh=$4; shift 4
  for _ in $(seq 15); do
    click_game_point "$gx" "$gy" "$ww" "$wh"
    wait_for 2 "$@" && return 0
  done
  return 1
}
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

start_game
expect_size 800x600  # no size kept yet: the picture's own

# Smaller than the picture: shrunk smoothly. The logo's start button leads to the main menu,
# which asks the first player's name and writes profiles.ini.
xdotool windowsize "$window" 701 533
expect_size 701x533
click_until 330 515 701 533 test -f profiles.ini || fail "the click on the start button at 701x533 was not heard"

# Bars all round (1123 x 777 shows the picture 1:1): a typed name and a click on OK.
xdotool windowsize "$window" 1123 777
expect_size 1123x777
xdotool type --delay 60 Xena
click_game_point 40 300 1123 777   # on the dialog's left, outside it: nothing
click_until 428 366 1123 777 grep -q $'^0=Xena\r$' profiles.ini ||  # OK
  fail "the click on OK at 1123x777 was not heard: $(cat profiles.ini)"

# Maximised: twice the size. The main menu's exit button ends the game.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key super+Up
wait_for 5 sh -c "[ \$(xdotool getwindowgeometry $window | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p') -ge 1600 ]" ||
  fail "the window was not maximised: $(client_size)"
read -r mw mh <<<"$(client_size | tr x ' ')"
echo "maximised: ${mw}x${mh}"
click_until 540 502 "$mw" "$mh" game_ended || fail "the click on exit when maximised was not heard"
end_game
grep -q $'WindowWidth=1123\r' game.ini && grep -q $'WindowHeight=777\r' game.ini &&
  grep -q $'Maximized=1\r' game.ini || fail "the window was not written back: $(tr -d '\r' <game.ini | head -12)"

# The next start: maximised again; restoring gives 1123 x 777 back, which is kept.
start_game
expect_size "${mw}x${mh}"  # maximised again (a busy window manager may take a moment)
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key super+Up
expect_size 1123x777
close_window "$window" || fail "could not ask the window to close"
end_game
grep -q $'Maximized=0\r' game.ini && grep -q $'WindowWidth=1123\r' game.ini ||
  fail "the restored window was not written back: $(tr -d '\r' <game.ini | head -12)"
echo "PloksWindowUnderXvfb: ok"
