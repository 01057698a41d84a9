#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build folder into a scratch prefix (`cmake --install`, what the Debian package is
# made from) and checks it: it holds the game, its data, the desktop entry, the AppStream entry,
# the icon in every usual size, the manual page, the licence and the third-party notices;
# desktop-file-validate and appstreamcli (offline) report no error; and, where Xvfb is installed,
# the installed game starts, reads its installed data and keeps the player's files in
# $XDG_DATA_HOME/ploks. scripts/check-package.sh checks the Debian packages themselves.
#   install_check.sh BUILD_FOLDER XVFB_SESSION_SCRIPT
set -euo pipefail
build=$1
session=$2
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
pkg=$(mktemp -d)
trap 'rm -rf "$pkg"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$pkg/root/usr" >"$pkg/install.log" 2>&1 ||
  { cat "$pkg/install.log"; fail "cmake --install failed"; }
root=$pkg/root/usr
for f in bin/ploks share/ploks/game.ini share/ploks/data/menu/mainmenu.ini share/man/man6/ploks.6.gz \
         share/doc/ploks/LICENSE share/doc/ploks/NEWS.md share/icons/hicolor/scalable/apps/ploks.svg; do
  [ -f "$root/$f" ] || fail "the install lacks /usr/$f"
done
# Every notice the inputs table names is installed.
for notice in $(grep -v '^#' "$(dirname "$0")/../../notices/inputs.tsv" | cut -f5 | sort -u); do
  [ -f "$root/share/doc/ploks/notices/$(basename "$notice")" ] || fail "the install lacks $notice"
done
[ ! -e "$root/share/ploks/data/profiles" ] || fail "the install holds the build's player profiles"
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/ploks.png
  [ -f "$icon" ] || fail "the install lacks the ${size}-pixel icon"
  # The PNG header's width and height, big-endian 32-bit words at bytes 16 and 20.
  read -r w0 w1 w2 w3 h0 h1 h2 h3 <<<"$(od -An -tu1 -j16 -N8 "$icon")"
  shape=$(( (w0 << 24 | w1 << 16 | w2 << 8 | w3) ))x$(( (h0 << 24 | h1 << 16 | h2 << 8 | h3) ))
  [ "$shape" = "${size}x${size}" ] || fail "the ${size}-pixel icon is $shape"
done
desktop=$(ls "$root"/share/applications/*.desktop)
metainfo=$(ls "$root"/share/metainfo/*.metainfo.xml)
[ "$(basename "$desktop" .desktop)" = "$(basename "$metainfo" .metainfo.xml)" ] ||
  fail "the desktop entry and the AppStream entry are not named after one id"

desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

# The installed game: started from its bin/, it reads share/ploks and writes to XDG_DATA_HOME.
if command -v Xvfb >/dev/null; then
  source "$session"
  trap 'cleanup; rm -rf "$pkg"' EXIT
  export SDL_AUDIODRIVER=dummy PLOKS_MESSAGE_BOX=stderr XDG_RUNTIME_DIR=$work
  export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state "$root/bin/ploks" 2>"$work/err" &
  game_pid=$!
  for _ in $(seq 100); do
    [ -d "$work/data/ploks" ] && break
    sleep 0.1
  done
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || { cat "$work/err"; fail "the installed game ended by itself"; }
  kill -TERM "$game_pid"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ $status = 0 ] || fail "the installed game ended with $status"
  grep -q $'score9=0\r' "$work/config/ploks/game.ini" || fail "the installed game wrote no game.ini"
  [ -d "$work/data/ploks/data/profiles" ] || fail "the installed game made no profiles folder"
  ! grep -q "file not found" "$work/err" || { cat "$work/err"; fail "the installed game misses data"; }
fi
echo "InstallValidates: ok"
