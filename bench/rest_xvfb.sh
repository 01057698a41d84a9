#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real game under a virtual X display, once with SDL's software renderer and once with the
# OpenGL one: the time from exec to the first logo frame and to the menus being ready (the
# logo's start button shows), the share of one CPU core at rest (the main menu while its
# confetti falls at full rate and after five seconds untouched, the options dialog, the quest
# map, a tip over the first quest level, that board waiting for a move with its clock running),
# with the window hidden (minimised) and in the background, and the peak resident memory of the
# whole run. Each figure at rest is taken after six seconds without input.
#   bench/rest_xvfb.sh BUILD_FOLDER [SECONDS]
# "software" is the game's own choice under Xvfb, where the GL driver rasterises in software;
# "opengl" forces SDL's GL renderer (SDL_RENDER_DRIVER=opengl).
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-10}
idle=6  # seconds without input before a figure at rest: the game slows what still moves after 5
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xmessage >/dev/null ||
  { echo "needs Xvfb, xdotool and xmessage (x11-utils)"; exit 1; }
source "$(dirname "$0")/../tests/platform/xvfb_session.sh"
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$work XDG_CACHE_HOME=$work/cache

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The game thread's ticks (its id is the process id): the rest are the sound threads.
loop_ticks() { awk '{print $14 + $15}' "/proc/$1/task/$1/stat"; }
# CPU share of one core over `seconds` (or $1 seconds), in per cent: the whole game, and in
# brackets its game thread alone (frames and steps; the rest is sound mixing and music decoding).
cpu_share() {
  local before after loop_before loop_after span=${1:-$seconds}
  before=$(cpu_ticks "$game_pid")
  loop_before=$(loop_ticks "$game_pid")
  sleep "$span"
  after=$(cpu_ticks "$game_pid")
  loop_after=$(loop_ticks "$game_pid")
  echo "$(echo "scale=1; 100 * ($after - $before) / ($ticks * $span)" | bc | sed 's/^\./0./') ($(echo "scale=1; 100 * ($loop_after - $loop_before) / ($ticks * $span)" | bc | sed 's/^\./0./'))"
}
mark() { awk -v m="$1" '$2 == "mark" && $3 == m {print $4}' "$game/stderr" 2>/dev/null; }
mark_cpu() { awk -v m="$1" '$2 == "mark" && $3 == m {print $5}' "$game/stderr"; }
since() { echo "scale=3; ($1 - $2) / 1" | bc; }
# A click at (x, y) of the game's 800 x 600 picture.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
keys() { xdotool key --window "$window" "$@"; }
# With PLOKS_BENCH_SHOTS=FOLDER, a picture of each screen measured (needs ImageMagick's import).
shot() {
  [ -n "${PLOKS_BENCH_SHOTS:-}" ] && import -window root "$PLOKS_BENCH_SHOTS/$variant-$1.png" || true
}
park() { xdotool mousemove --window "$window" 790 590; }  # over no control

rows=""
for variant in first software opengl; do
  game=$work/$variant
  mkdir -p "$game/data/profiles"
  for entry in "$build"/game/data/*; do
    [ "$(basename "$entry")" = profiles ] || ln -s "$entry" "$game/data/"
  done
  cp "$build/game/ploks" "$game/ploks"
  sed "s/^name=.*/name=Rest$variant\r/" "$build/game/game.ini" > "$game/game.ini"
  printf '[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n' > "$game/profiles.ini"
  driver=""
  [ "$variant" = opengl ] && driver=opengl
  (cd "$game" && date +%s.%N > started &&
     exec env ${driver:+SDL_RENDER_DRIVER=$driver} PLOKS_STARTUP_MARKS=1 ./ploks 2>stderr) &
  game_pid=$!
  for _ in $(seq 100); do [ -n "$(mark ready)" ] && break; sleep 0.1; done
  if [ "$variant" = first ]; then
    # The very first start asks the GL driver before the window opens; later ones know.
    echo "first start, before the renderer is known: logo $(since "$(mark logo)" "$(cat "$game/started")") s, ready $(since "$(mark ready)" "$(cat "$game/started")") s"
    kill -TERM "$game_pid"
    wait "$game_pid" || true
    game_pid=""
    continue
  fi
  started=$(cat "$game/started")
  logo=$(since "$(mark logo)" "$started")
  ready=$(since "$(mark ready)" "$started")
  logo_cpu=$(mark_cpu logo)
  ready_cpu=$(mark_cpu ready)
  window=$(xdotool search --name "^Rest$variant\$" | head -1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  park
  sleep 0.5
  keys Tab Return  # the logo's start button: the main menu
  sleep 1
  moving=$(cpu_share 4)  # the confetti falling, every step shown
  sleep "$idle"
  main=$(cpu_share)
  shot mainmenu
  click 430 455  # options
  park
  sleep "$idle"
  options=$(cpu_share)
  shot options
  keys Escape
  sleep 1
  click 463 220  # quest: the map of episodes
  park
  sleep "$idle"
  map=$(cpu_share)
  shot questmap
  click 131 136  # the first episode: its intro, then a tip over the board
  sleep 3
  click 400 300; sleep 0.5; click 400 300  # through the intro
  sleep 3
  park
  sleep "$idle"
  tip=$(cpu_share)
  shot tip
  click 407 417  # the tip's OK: the board waits for a move, its clock running
  park
  sleep "$idle"
  quest=$(cpu_share)
  shot quest
  # Hidden (minimised), then another window in front.
  xdotool windowunmap --sync "$window"
  sleep 1
  hidden=$(cpu_share)
  xdotool windowmap --sync "$window"
  # Without a window manager a mapped window does not take the focus by itself: the game gets
  # it back first, so that the other window's focus is a loss the game sees.
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 1
  xmessage -geometry +0+0 "in front" &
  other=$!
  sleep 1
  xdotool windowfocus --sync "$(xdotool search --sync --class Xmessage | head -1)" 2>/dev/null || true
  sleep 1
  background=$(cpu_share)
  kill "$other"
  wait "$other" 2>/dev/null || true
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 1
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$game_pid/status")
  rows+="| $variant | $logo ($logo_cpu) | $ready ($ready_cpu) | $moving | $main | $options | $map | $tip | $quest | $hidden | $background | $((peak / 1024)) |\n"
  kill -TERM "$game_pid"
  wait "$game_pid" || true
  game_pid=""
done
printf '| renderer | logo s (CPU s) | ready s (CPU s) | main menu moving %% | main menu %% | options dialog %% | quest map %% | tip dialog %% | quest board %% | hidden %% | background %% | peak MiB |\n'
printf '|---|---|---|---|---|---|---|---|---|---|---|---|\n'
printf "%b" "$rows"
