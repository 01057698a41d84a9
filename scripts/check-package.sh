#!/usr/bin/env bash
# The Debian packages, checked as a distribution would (a CI step after ./test):
#  1. installs the build dependencies (debian/control) and the checking tools;
#  2. makes the release tarball of HEAD and builds both packages from it offline
#     (scripts/build-package.sh);
#  3. lintian --pedantic --info on the .changes: no error, no warning;
#  4. hardening-check on the installed program;
#  5. a clean Debian (debootstrap, minbase) gets both packages with `dpkg -i` (their
#     dependencies from the archive), and the game started from /usr/games/ploks there, under
#     Xvfb, reaches its main menu;
#  6. a second build in another folder at another time gives byte-identical .deb files
#     (scripts/check-reproducible.sh, which takes the first build as its first).
# Each step prints its time. Work goes to $PLOKS_PACKAGE_WORK (default: a temporary folder,
# removed at the end unless the check fails).
#   scripts/check-package.sh
set -euo pipefail
[ "$(id -u)" = 0 ] || { echo "check-package.sh runs as root (debootstrap, chroot, mount)"; exit 1; }
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
work=${PLOKS_PACKAGE_WORK:-$(mktemp -d /tmp/ploks-package.XXXXXX)}
mkdir -p "$work"
chroot_dir=$work/clean-root
mounted=()
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
step_start=$SECONDS
step() {
  [ -n "${step_name:-}" ] && echo "== $step_name: $((SECONDS - step_start)) s"
  step_name=$1
  step_start=$SECONDS
  echo "== $step_name"
}

step "build dependencies"
install_missing debhelper devscripts lintian diffoscope-minimal debootstrap xvfb xdotool python3
if ! (cd "$root" && dpkg-checkbuilddeps >/dev/null 2>&1); then
  apt-get update -qq
  (cd "$root" && DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq ./)
fi

step "release tarball and first package build"
tarball=$("$root/scripts/make-release-tarball.sh" HEAD "$work")
changes=$("$root/scripts/build-package.sh" "$tarball" "$work/one")
ls -l "$work"/one/*.deb

step "lintian"
lintian --pedantic --info --allow-root --fail-on error,warning --tag-display-limit 0 "$changes" ||
  fail "lintian reports an error or a warning"

step "hardening-check"
unpacked=$work/unpacked
dpkg-deb -x "$(ls "$work"/one/ploks_*.deb)" "$unpacked"
hardening-check "$unpacked/usr/games/ploks" || fail "hardening-check rejects /usr/games/ploks"

step "clean install and start"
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
cp "$work"/one/ploks_*.deb "$work"/one/ploks-data_*.deb "$chroot_dir/tmp/debs/"
in_root() { chroot "$chroot_dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# dpkg -i leaves ploks unconfigured until its libraries are there; apt brings them.
in_root dpkg -i /tmp/debs/ploks-data_*.deb /tmp/debs/ploks_*.deb >"$work/dpkg-i.log" 2>&1 || true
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
DISPLAY=$display python3 "$root/scripts/main_menu_shown.py" "$window" \
  "$root/docs/menus/mainmenu.png" "$work/mainmenu.png" ||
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
cleanup
mounted=()
xvfb_pid=""

step "second build and comparison"
"$root/scripts/check-reproducible.sh" "$tarball" "$work"
step "done"
[ -n "${PLOKS_PACKAGE_WORK:-}" ] || rm -rf "$work"
echo "check-package: ok"
