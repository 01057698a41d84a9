#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The fresh-machine check: a player's two commands on a Debian 12 that has nothing else.
#   scripts/check-fresh-debian.sh [COMMIT]      (as root; COMMIT defaults to HEAD)
# Builds a Debian 12 (bookworm) minbase root with debootstrap (kept as a tarball in the cache,
# rebuilt when older than a week), unpacks a copy, adds git and sudo, makes an ordinary user with
# sudo rights, clones the commit as that user and runs ./test there. Only then it adds the virtual
# display and runs ./play under it until the game marks the main menu as drawn, and closes it.
#
# Environment: PLOKS_FRESH_CACHE (default /var/cache/ploks-fresh, or $XDG_CACHE_HOME/ploks-fresh
# when that is not writable), PLOKS_FRESH_MIRROR (default http://deb.debian.org/debian),
# PLOKS_FRESH_MAX_AGE_DAYS (7), PLOKS_FRESH_REFRESH=1 rebuilds the cached root now,
# PLOKS_FRESH_ONLY_PLAY=1 leaves ./test out (proves that ./play alone installs enough).
# The downloaded .deb files are kept in the cache too (apt's archive folder), so a warm run
# fetches only what changed; the root itself starts from the debootstrap tarball every time.
set -euo pipefail
# The whole script is one function, read completely before it runs: a checkout that changes
# under a long run cannot change what the run does.
main() {

say() { echo "check-fresh-debian: $*"; }
die() {
  echo "check-fresh-debian: FAIL: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || die "run as root (debootstrap, chroot and mount need it): sudo $0"
# The check's own tool on the host (a Debian package, like everything else).
if ! command -v debootstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends debootstrap >/dev/null ||
    die "debootstrap is missing and could not be installed: apt-get install debootstrap"
fi
for tool in debootstrap chroot mount umount flock git tar; do
  command -v "$tool" >/dev/null || die "$tool is missing (apt-get install debootstrap util-linux git tar)"
done

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
commit=$(git -C "$repo" rev-parse --verify "${1:-HEAD}^{commit}")
mirror=${PLOKS_FRESH_MIRROR:-http://deb.debian.org/debian}
cache=${PLOKS_FRESH_CACHE:-/var/cache/ploks-fresh}
if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/ploks-fresh
  mkdir -p "$cache"
fi
base=$cache/bookworm-minbase.tar
user=player
started=$(date +%s)
elapsed() { echo "$(($(date +%s) - started)) s"; }

# ---- the cached minbase root -------------------------------------------------------------------
# Built aside and renamed into place under a lock: a run that is interrupted, or two runs at once,
# never leave or read half a tarball.
refresh_base() {
  local tmp
  tmp=$(mktemp -d /var/tmp/ploks-fresh-base.XXXXXX)
  say "building the Debian 12 minbase root with debootstrap (cache: $cache)"
  mkdir -p "$cache/debootstrap-debs"
  if ! debootstrap --variant=minbase --cache-dir="$cache/debootstrap-debs" bookworm "$tmp/root" "$mirror" \
    >"$tmp/debootstrap.log" 2>&1; then
    tail -30 "$tmp/debootstrap.log" >&2
    rm -rf "$tmp"
    die "debootstrap failed (log above)"
  fi
  # The package sources of an installed Debian 12: the release, its updates and security.
  cat >"$tmp/root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
  rm -rf "$tmp/root/var/cache/apt/archives/"*.deb "$tmp/root/var/lib/apt/lists/"*_Packages
  tar -C "$tmp/root" --numeric-owner -cf "$base.new" .
  mv -f "$base.new" "$base"
  rm -rf "$tmp"
}
(
  flock 9
  if [ "${PLOKS_FRESH_REFRESH:-0}" = 1 ] || [ ! -s "$base" ] ||
    [ -n "$(find "$base" -mtime +"${PLOKS_FRESH_MAX_AGE_DAYS:-7}" 2>/dev/null)" ]; then
    refresh_base
  else
    say "using the cached minbase root ($(date -r "$base" '+%F %R'))"
  fi
) 9>"$cache/lock"

# ---- a copy of it to run in ----------------------------------------------------------------------
work=$(mktemp -d /var/tmp/ploks-fresh.XXXXXX)
root=$work/root
mounted=()
# Ends every process still running in the root (found by their root folder), unmounts in reverse
# order, and removes the copy only when nothing is mounted under it any more.
cleanup() {
  local status=$?
  set +e
  local pid
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] || continue
    pid=${proc#/proc/}
    kill -KILL "$pid" 2>/dev/null
  done
  sleep 0.5
  find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' \
    -exec cp -aln {} "$cache/apt-archives/" \; 2>/dev/null
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}"
  done
  if grep -q " $root" /proc/mounts; then
    echo "check-fresh-debian: still mounted under $root; left in place" >&2
  else
    rm -rf "$work"
  fi
  say "finished after $(elapsed) with status $status"
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$root"
tar -C "$root" --numeric-owner -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"  # sudo looks the host's name up
mount_in() {  # mount_in TARGET mount-arguments...
  local target=$root$1
  shift
  [ -e "$target" ] || mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}
mount_in /proc -t proc proc
mount_in /sys -t sysfs -o ro sysfs
if [ ! -c "$root/dev/null" ]; then
  mount_in /dev --bind /dev
fi
mount_in /dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts
[ -c "$root/dev/ptmx" ] && mount_in /dev/ptmx --bind "$root/dev/pts/ptmx"
mount_in /dev/shm -t tmpfs -o mode=1777 tmpfs
mount_in /run -t tmpfs -o mode=0755 tmpfs
# The packages downloaded by earlier runs, linked in (each run has its own folder, so runs at
# the same time do not share apt's lock); what this run downloads is linked back at the end.
mkdir -p "$cache/apt-archives"
find "$cache/apt-archives" -maxdepth 1 -name '*.deb' -exec cp -al {} "$root/var/cache/apt/archives/" \; 2>/dev/null ||
  find "$cache/apt-archives" -maxdepth 1 -name '*.deb' -exec cp {} "$root/var/cache/apt/archives/" \;

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
as_user() { in_root /usr/sbin/runuser -l "$user" -c "$*"; }

say "adding git and sudo, and the user $user with sudo rights"
in_root bash -c "set -e
  apt-get -q update >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends git sudo >/dev/null
  useradd -m -s /bin/bash -G sudo $user
  echo '$user ALL=(ALL) NOPASSWD:ALL' >/etc/sudoers.d/$user
  chmod 0440 /etc/sudoers.d/$user" || die "could not add git, sudo and the user"

# The commit as a bundle the user clones from, as from any remote.
ref=refs/ploks-fresh/$$
git -C "$repo" update-ref "$ref" "$commit"
git -C "$repo" bundle create "$root/tmp/ploks.bundle" "$ref" HEAD >/dev/null 2>&1 || true
git -C "$repo" update-ref -d "$ref"
[ -s "$root/tmp/ploks.bundle" ] || die "could not bundle $commit"
chmod 0644 "$root/tmp/ploks.bundle"
as_user "git clone -q /tmp/ploks.bundle ploks && cd ploks && git checkout -q --detach $commit" ||
  die "the user could not clone $commit"

if [ "${PLOKS_FRESH_ONLY_PLAY:-0}" != 1 ]; then
  say "./test as $user ($(elapsed) so far)"
  test_started=$(date +%s)
  as_user "cd ploks && ./test" || die "./test failed on the fresh machine"
  say "./test passed in $(($(date +%s) - test_started)) s"
fi

# ./play builds everything it needs with only its own packages (and, without a display argument
# needed, ends at once after printing the version and the commit it was built from).
say "./play --version as $user: the build with ./play's own packages"
as_user "cd ploks && ./play --version" || die "./play --version failed on the fresh machine"

# What the check itself needs, only now: the virtual display and a key sender.
in_root env DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends \
  xvfb xdotool >/dev/null || die "could not install Xvfb"

say "./play under a virtual display, until the main menu is drawn"
home=$root/home/$user
cat >"$home/play-once.sh" <<'EOF'
# Runs ./play under Xvfb and exits with the game; the game's stderr goes to ~/play.err.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$HOME/display" 2>"$HOME/xvfb.err" &
for _ in $(seq 100); do [ -s "$HOME/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$HOME/display")"
cd "$HOME/ploks"
PLOKS_STARTUP_MARKS=1 ./play 2>"$HOME/play.err" &
echo $! >"$HOME/play.pid"
wait $!
EOF
as_user "bash ~/play-once.sh" >"$work/play.out" 2>&1 &
play_started=$(date +%s)
wait_for_mark() {  # wait_for_mark NAME SECONDS
  for _ in $(seq $(($2 * 10))); do
    grep -q "ploks: mark $1 " "$home/play.err" 2>/dev/null && return 0
    [ -s "$home/play.pid" ] && ! kill -0 "$(cat "$home/play.pid")" 2>/dev/null && break
    sleep 0.1
  done
  cat "$work/play.out" "$home/play.err" >&2 2>/dev/null
  die "./play did not reach '$1'"
}
wait_for_mark ready 600
# The logo's start button: Tab gives it the focus, Enter presses it.
display=":$(cat "$home/display")"
window=$(in_root env DISPLAY="$display" timeout 30 xdotool search --sync --name '^Ploks$' | head -1)
in_root env DISPLAY="$display" xdotool windowfocus --sync "$window" 2>/dev/null || true
in_root env DISPLAY="$display" xdotool key Tab
sleep 0.3
in_root env DISPLAY="$display" xdotool key Return
wait_for_mark mainmenu 60
say "the main menu was drawn $(($(date +%s) - play_started)) s after ./play started"
kill -TERM "$(cat "$home/play.pid")"
for _ in $(seq 100); do kill -0 "$(cat "$home/play.pid")" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$(cat "$home/play.pid")" 2>/dev/null || die "the game did not end when asked to"
if grep -qi "file not found" "$home/play.err"; then
  cat "$home/play.err" >&2
  die "the game misses files of its data"
fi
say "ok: ./test (unless left out) passed and ./play showed the main menu on a fresh Debian 12 ($(elapsed))"
}
main "$@"
