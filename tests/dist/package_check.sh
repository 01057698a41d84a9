#!/usr/bin/env bash
# Builds the .deb from a build folder with CPack and checks it: it holds the game, its data, the
# desktop entry, the AppStream entry, the icon in every usual size, the manual page and the
# package notes; desktop-file-validate, appstreamcli (offline) and lintian report no error; and,
# where Xvfb is installed, the game unpacked from it starts, reads its installed data and keeps
# the player's settings in $XDG_CONFIG_HOME/ploks and the saves in $XDG_DATA_HOME/ploks.
#   package_check.sh BUILD_FOLDER XVFB_SESSION_SCRIPT
set -euo pipefail
build=$1
session=$2
for tool in cpack dpkg-deb desktop-file-validate appstreamcli lintian; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
pkg=$(mktemp -d)
trap 'rm -rf "$pkg"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$pkg/out" >"$pkg/cpack.log" 2>&1 ||
  { cat "$pkg/cpack.log"; fail "cpack could not build the package"; }
deb=$(ls "$pkg"/out/ploks_*.deb)
echo "built $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
dpkg-deb -x "$deb" "$pkg/root"
root=$pkg/root/usr
for f in games/ploks share/ploks/game.ini share/ploks/data/menu/mainmenu.ini share/man/man6/ploks.6.gz \
         share/doc/ploks/copyright share/doc/ploks/changelog.gz share/icons/hicolor/scalable/apps/ploks.svg; do
  [ -f "$root/$f" ] || fail "the package lacks /usr/$f"
done
[ ! -e "$root/bin/ploks" ] || fail "the package holds the game twice (bin/ and games/)"
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/ploks.png
  [ -f "$icon" ] || fail "the package lacks the ${size}-pixel icon"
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
# Errors fail; warnings are printed for the record.
lintian --fail-on error --allow-root --tag-display-limit 0 "$deb" || fail "lintian reports errors"

# The installed game: started from its bin/, it reads share/ploks and writes to XDG_DATA_HOME.
if command -v Xvfb >/dev/null; then
  source "$session"
  trap 'cleanup; rm -rf "$pkg"' EXIT
  export SDL_AUDIODRIVER=dummy PLOKS_MESSAGE_BOX=stderr XDG_RUNTIME_DIR=$work
  export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state "$root/games/ploks" 2>"$work/err" &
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
echo "PackageValidates: ok"
