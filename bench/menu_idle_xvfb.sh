#!/usr/bin/env bash
# The cost of the menus at rest in the real game under a virtual X display: the share of one CPU
# core the game takes on the main menu and with the options dialog open, and its peak memory,
# for SDL's software and OpenGL renderers. SDL gives even the software renderer's window an OpenGL
# texture when it can (llvmpipe under Xvfb); "software-x11" turns that off and copies to X11.
#   bench/menu_idle_xvfb.sh BUILD_FOLDER [SECONDS]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-10}
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool"; exit 1; }
source "$(dirname "$0")/../tests/platform/xvfb_session.sh"
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$work

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# CPU share of one core over `seconds`, in per cent.
cpu_share() {
  local before after
  before=$(cpu_ticks "$1")
  sleep "$seconds"
  after=$(cpu_ticks "$1")
  echo "scale=1; 100 * ($after - $before) / ($ticks * $seconds)" | bc
}

for variant in software software-x11 opengl; do
  renderer=${variant%-x11}
  accel=1
  [ "$variant" = software-x11 ] && accel=0
  game=$work/$variant
  mkdir -p "$game"
  cp -rs "$build/game/data" "$game/data"
  cp "$build/game/ploks" "$game/ploks"
  sed "s/^name=.*/name=Idle$variant\r/" "$build/game/game.ini" > "$game/game.ini"
  printf '[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n' > "$game/profiles.ini"
  (cd "$game" && SDL_RENDER_DRIVER=$renderer SDL_FRAMEBUFFER_ACCELERATION=$accel exec ./ploks 2>/dev/null) &
  game_pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name "^Idle$variant\$" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool mousemove --window "$window" 700 560
  sleep 1
  xdotool key Tab Return  # the logo's start button: the main menu
  sleep 2
  main=$(cpu_share "$game_pid")
  # Tab to the options button (after the name and the four mode buttons), Enter.
  xdotool key Tab Tab Tab Tab Tab Tab Return
  sleep 2
  dialog=$(cpu_share "$game_pid")
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$game_pid/status")
  echo "$variant: main menu ${main}% of a core, options dialog ${dialog}%, peak memory $((peak / 1024)) MiB"
  kill -TERM "$game_pid"
  wait "$game_pid" || true
  game_pid=""
done
