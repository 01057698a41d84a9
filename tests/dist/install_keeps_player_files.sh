#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installing never changes a player's file. The game is installed with the prefix ~/.local (the
# hardest case: its share/ploks is the player's data folder too) and started once, so it makes
# its own files; the player's changed settings, a high score, a player and their progress are put
# in; then the game is installed again over an older shipped game.ini (an upgrade), and a second
# copy elsewhere. Every player file is byte for byte as it was, and the game started again
# still plays with the player's settings and scores, not the shipped ones.
#   install_keeps_player_files.sh BUILD_FOLDER XVFB_SESSION_SCRIPT
set -euo pipefail
build=$1
session=$2
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool is not installed: skipped"; exit 77; }
source "$session"
fail() {
  echo "FAIL: $*"
  cat "$work/err" 2>/dev/null
  exit 1
}
export SDL_AUDIODRIVER=dummy PLOKS_MESSAGE_BOX=stderr XDG_RUNTIME_DIR=$work
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
home=$work/home
prefix=$home/.local
config=$home/.config/ploks
data=$home/.local/share/ploks
mkdir -p "$home"

# Starts the installed game as the player would (HOME only, no XDG variables), waits for its
# window and closes it.
play_once() {
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME HOME="$home" \
    "$prefix/bin/ploks" 2>"$work/err" &
  game_pid=$!
  find_window Ploks
  sleep 0.5
  kill -TERM "$game_pid"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ $status = 0 ] || fail "the installed game ended with $status"
  ! grep -q "file not found" "$work/err" || fail "the installed game misses data"
}
player_files() {
  (cd "$home" && find .config/ploks .local/share/ploks/profiles.ini .local/share/ploks/data/profiles \
    .local/state -type f -print0 2>/dev/null | sort -z | xargs -0 sha256sum)
}
install_to() { cmake --install "$build" --prefix "$1" >/dev/null || fail "cmake --install $1 failed"; }

install_to "$prefix"
play_once
[ -f "$config/game.ini" ] || fail "the game kept no settings in ~/.config/ploks"
[ -d "$data/data/profiles" ] || fail "the game made no profiles folder in ~/.local/share/ploks"
cmp -s "$prefix/share/ploks/game.ini" "$(dirname "$0")/../../data/game.ini" ||
  fail "the game wrote into the installed game.ini"

# The player's own: quieter music, a high score, a player and their progress.
sed -i 's/^music=.*/music=0.250000\r/; s/^name0=.*/name0=Ann\r/; s/^score0=.*/score0=31337\r/' \
  "$config/game.ini"
printf '[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n' >"$data/profiles.ini"
head -c 46 /dev/zero >"$data/data/profiles/Ann.sav"
before=$(player_files)
[ -n "$before" ] || fail "no player files found"

# An upgrade over an older shipped game.ini, the same install again, a second copy elsewhere.
printf '[main]\r\nmusic=1.000000\r\n' >"$prefix/share/ploks/game.ini"
install_to "$prefix"
install_to "$prefix"
install_to "$work/elsewhere"
[ "$(player_files)" = "$before" ] || fail "an install changed a player file:
$(diff <(echo "$before") <(player_files))"
grep -q $'^music=0.8' "$prefix/share/ploks/game.ini" || fail "the upgrade did not install the shipped game.ini"

play_once
grep -q $'^music=0.250000\r$' "$config/game.ini" || fail "the player's music volume was lost: $(cat "$config/game.ini")"
grep -q $'^score0=31337\r$' "$config/game.ini" || fail "the player's high score was lost"
grep -q $'^0=Ann\r$' "$data/profiles.ini" || fail "the player was lost"
[ -f "$data/data/profiles/Ann.sav" ] || fail "the player's progress was lost"
echo "InstallKeepsPlayerFiles: ok"
