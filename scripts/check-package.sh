#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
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
#     (scripts/check-reproducible.sh, which takes the first build as its first; it runs while
#     steps 3 to 5 do).
# Each step prints its time. Work goes to $PLOKS_PACKAGE_WORK (default: a temporary folder,
# removed at the end unless the check fails); a folder given again resumes, taking the builds
# already there (one/, two/) as they are.
#   scripts/check-package.sh
set -euo pipefail
[ "$(id -u)" = 0 ] || { echo "check-package.sh runs as root (debootstrap, chroot, mount)"; exit 1; }
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
work=${PLOKS_PACKAGE_WORK:-$(mktemp -d /tmp/ploks-package.XXXXXX)}
mkdir -p "$work"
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
if ! changes=$(ls "$work"/one/ploks_*.changes 2>/dev/null); then
  changes=$("$root/scripts/build-package.sh" "$tarball" "$work/one")
fi
ls -l "$work"/one/*.deb
# The second build for the comparison runs beside the checks below: much of a build is the
# single-threaded content generation, so the two share the machine well.
setsid "$root/scripts/check-reproducible.sh" "$tarball" "$work" >"$work/reproducible.log" 2>&1 &
reproducible_pid=$!
# On a failure below, the second build (its own process group) ends too.
trap 'kill -- -"$reproducible_pid" 2>/dev/null || true' EXIT

step "lintian"
lintian --pedantic --info --allow-root --fail-on error,warning --tag-display-limit 0 "$changes" ||
  fail "lintian reports an error or a warning"

step "hardening-check"
unpacked=$work/unpacked
# Control-flow integrity (IBT/SHSTK) is left out: Debian 12 builds nothing with it, so its own
# programs fail that line too (hardening-check /usr/bin/ls); the rest must all pass.
rm -rf "$unpacked"
dpkg-deb -x "$(ls "$work"/one/ploks_*.deb)" "$unpacked"
hardening-check --nocfprotection "$unpacked/usr/games/ploks" ||
  fail "hardening-check rejects /usr/games/ploks"

step "clean install and start"
# A root left by an earlier run goes first (--one-file-system: never into a mount left there).
for m in proc tmp/.X11-unix; do
  mountpoint -q "$work/clean-root/$m" 2>/dev/null && umount "$work/clean-root/$m"
done
rm -rf --one-file-system "$work/clean-root"
"$root/scripts/check-installed-game.sh" "$work/one" "$work/clean-root"

step "second build (started after the first) and comparison"
status=0
wait "$reproducible_pid" || status=$?
trap - EXIT
cat "$work/reproducible.log"
[ $status = 0 ] || fail "the two builds differ (or the second failed)"
step "done"
[ -n "${PLOKS_PACKAGE_WORK:-}" ] || rm -rf --one-file-system "$work"
echo "check-package: ok"
