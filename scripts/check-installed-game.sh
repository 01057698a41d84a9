#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages of a build folder into a clean Debian and starts the game there:
# `debootstrap --variant=minbase` (the host's release and archive) makes the root, `dpkg -i`
# installs ploks and ploks-data (apt then brings the libraries they depend on, and nothing
# else), and /usr/games/ploks runs in that root under Xvfb with an empty home, through the first
# start's question for a name, until its main menu shows (scripts/main_menu_shown.py compares it
# with docs/menus/mainmenu.png). A root made this way, not `dpkg --root` on the build machine,
# is what proves the packages' dependencies: nothing is there that they do not bring. Prints the
# time to the logo and to the menus being ready (the game's start-up marks).
#   scripts/check-installed-game.sh DEB_FOLDER ROOT_FOLDER
set -euo pipefail
[ "$(id -u)" = 0 ] || { echo "check-installed-game.sh runs as root (debootstrap, chroot, mount)"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
debs=$(cd "$1" && pwd)
chroot_dir=$2
[ ! -e "$chroot_dir" ] || { echo "$chroot_dir exists: the root must be made anew"; exit 1; }
work=$chroot_dir-files  # logs and the last picture of the game
mkdir -p "$work"
mounted=()
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

mirror=""
for sources in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
  [ -f "$sources" ] || continue
  mirror=$(awk '/^URIs:/ {print $2; exit} /^deb / {print $2; exit}' "$sources")
  [ -n "$mirror" ] && break
done
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
debootstrap --variant=minbase "$suite" "$chroot_dir" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -20 "$work/debootstrap.log"; fail "debootstrap could not make a clean root"; }
# The archive the host uses (its updates too), so the packages' dependencies resolve as here.
rm -f "$chroot_dir/etc/apt/sources.list"
for sources in /etc/apt/sources.list /etc/apt/sources.list.d/debian.sources; do
  [ -f "$sources" ] && cp "$sources" "$chroot_dir$sources"
done
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
mount -t proc proc "$chroot_dir/proc" && mounted+=("$chroot_dir/proc")
mkdir -p "$chroot_dir/tmp/.X11-unix" "$chroot_dir/tmp/debs"
cp "$debs"/ploks_*.deb "$debs"/ploks-data_*.deb "$chroot_dir/tmp/debs/"
in_root() { chroot "$chroot_dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# dpkg -i leaves ploks unconfigured until its libraries are there; apt brings them.
packages=$(cd "$chroot_dir/tmp/debs" && ls ploks-data_*.deb ploks_*.deb | sed 's|^|/tmp/debs/|')
# shellcheck disable=SC2086 # one path a word
in_root dpkg -i $packages >"$work/dpkg-i.log" 2>&1 || true
in_root apt-get update -qq >/dev/null
in_root apt-get install -f -y -qq --no-install-recommends >"$work/apt.log" 2>&1 ||
  { tail -20 "$work/apt.log"; fail "the packages' dependencies do not install"; }
for p in ploks ploks-data; do
  in_root dpkg-query -W -f='${Status}\n' "$p" | grep -q "install ok installed" ||
    fail "$p is not installed in the clean root"
done

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(cat "$work/display")"
mount --bind /tmp/.X11-unix "$chroot_dir/tmp/.X11-unix" && mounted+=("$chroot_dir/tmp/.X11-unix")
player=/tmp/player
mkdir -p "$chroot_dir$player"
started=$(date +%s.%N)
chroot "$chroot_dir" env -i PATH=/usr/games:/usr/bin:/bin DISPLAY="$display" HOME="$player" \
  XDG_DATA_HOME="$player/data" XDG_CONFIG_HOME="$player/config" XDG_RUNTIME_DIR="$player" \
  SDL_AUDIODRIVER=dummy PLOKS_MESSAGE_BOX=stderr PLOKS_STARTUP_MARKS=1 \
  /usr/games/ploks 2>"$work/game.err" &
game_pid=$!
mark() { awk -v m="$1" '$2 == "mark" && $3 == m {print $4}' "$work/game.err"; }
for _ in $(seq 600); do
  [ -n "$(mark ready)" ] && break
  kill -0 "$game_pid" 2>/dev/null || { cat "$work/game.err"; fail "the installed game ended by itself"; }
  sleep 0.1
done
[ -n "$(mark ready)" ] || { cat "$work/game.err"; fail "the installed game did not get its menus ready in 60 s"; }
since() { awk -v a="$1" -v b="$started" 'BEGIN {printf "%.2f", a - b}'; }
echo "the installed game: logo after $(since "$(mark logo)") s, menus ready after $(since "$(mark ready)") s"
window=$(DISPLAY=$display xdotool search --name '^Ploks$' | head -1)
[ -n "$window" ] || fail "no window titled Ploks"
DISPLAY=$display xdotool windowfocus --sync "$window" 2>/dev/null || true
# The logo's start button, then the first start's question for a name: the main menu.
DISPLAY=$display xdotool key --window "$window" Tab Return
sleep 1
DISPLAY=$display xdotool type --window "$window" --delay 50 Ann
DISPLAY=$display xdotool key --window "$window" Return
DISPLAY=$display python3 "$here/main_menu_shown.py" "$window" \
  "$here/../docs/menus/mainmenu.png" "$work/mainmenu.png" ||
  { cat "$work/game.err"; fail "the installed game does not show its main menu"; }
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
[ $status = 0 ] || { cat "$work/game.err"; fail "the installed game ended with $status"; }
! grep -q "file not found" "$work/game.err" || { cat "$work/game.err"; fail "the installed game misses data"; }
grep -rqs '=Ann' "$chroot_dir$player" --include=profiles.ini ||
  fail "the installed game kept no player named Ann"
# The player's settings, wherever under the player's folders the game keeps them.
grep -rqs $'score9=0\r' "$chroot_dir$player" --include=game.ini ||
  fail "the installed game wrote no game.ini for the player"
echo "the installed game: ok (its last picture: $work/mainmenu.png)"
