# SPDX-License-Identifier: MIT
# Shared by ./play and ./test: installs the Debian packages that are missing (only then, through
# sudo when not root) and configures and builds into build/ (or $PLOKS_BUILD_DIR).
set -euo pipefail

# What building and running the game needs. Every file the build reads from the system comes
# from one of these (CMake checks each and names its package when it is missing):
#   fonts-dejavu-core   DejaVuSans.ttf, DejaVuSans-Bold.ttf, DejaVuSerif-Bold.ttf (tools/assetgen)
#   fonts-comfortaa     Comfortaa-Bold.ttf, the display face (tools/assetgen)
#   fluid-soundfont-gm  FluidR3_GM.sf2, the instruments (tools/soundgen)
#   librsvg2-bin        rsvg-convert, the icon sizes (cmake/Install.cmake)
PLAY_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libjpeg62-turbo-dev libvorbis-dev libogg-dev
  libcairo2-dev libfreetype-dev libpng-dev libfluidsynth-dev
  fonts-dejavu-core fonts-comfortaa fluid-soundfont-gm librsvg2-bin
)
# What ./test adds: the test and benchmark libraries; the virtual display, its window manager and
# the X tools of the window tests (python3 sends the close request); the package validators and
# strace for the test that walks the content build's inputs; x11-utils (xprop, xdpyinfo) for the window tests;
# bc for bench/rest_xvfb.sh.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool openbox python3
  x11-utils strace desktop-file-utils appstream lintian bc
)

# How long to wait for another package manager (a desktop's automatic updates) to let go of the
# dpkg lock, in seconds.
PLOKS_APT_LOCK_WAIT=${PLOKS_APT_LOCK_WAIT:-300}

# Runs the apt command line "${apt[@]}" with the arguments. apt waits for the dpkg lock itself
# (DPkg::Lock::Timeout) but fails at once on its other locks (the package lists, the download
# folder): then this waits and tries again, up to PLOKS_APT_LOCK_WAIT seconds in all.
apt_waiting() {
  local log status waited=0
  log=$(mktemp)
  while :; do
    status=0
    "${apt[@]}" "$@" 2>&1 | tee "$log" || status=${PIPESTATUS[0]}
    if [ $status -ne 0 ] && grep -qE "Could not get lock|Unable to lock|Unable to acquire" "$log" &&
      [ $waited -lt "$PLOKS_APT_LOCK_WAIT" ]; then
      echo "Another package manager (automatic updates?) is busy; waiting for it ($waited s of at most $PLOKS_APT_LOCK_WAIT s)..."
      sleep 10
      waited=$((waited + 10))
      continue
    fi
    rm -f "$log"
    return $status
  done
}

setup_fail() {
  echo >&2
  echo "ploks setup: $1" >&2
  shift
  for line in "$@"; do echo "  $line" >&2; done
  exit 1
}

# Installs those of the named packages that are not installed yet; prints the list and the size
# first. Non-interactive through sudo: sudo drops DEBIAN_FRONTEND, so it goes on the command line.
install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  command -v apt-get >/dev/null ||
    setup_fail "apt-get is missing: install these packages by hand: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null ||
      setup_fail "these packages are missing and sudo is not installed: ${missing[*]}" \
        "As root: apt-get install sudo ${missing[*]}"
    sudo=(sudo)
    echo "Installing packages needs root: sudo may ask for your password."
  fi
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q
    -o "DPkg::Lock::Timeout=$PLOKS_APT_LOCK_WAIT"
    -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)
  echo "Missing Debian packages: ${missing[*]}"
  echo "Updating the package lists (waiting up to $((PLOKS_APT_LOCK_WAIT / 60)) minutes if another package manager is busy)..."
  apt_waiting update -qq ||
    setup_fail "apt-get update failed." \
      "Check the network and /etc/apt/sources.list, or wait for the other package manager (automatic" \
      "updates) to finish, then run this again."
  # What the installation brings, with its size, before it starts.
  local plan
  plan=$("${apt[@]}" install -s --no-install-recommends "${missing[@]}" 2>&1) ||
    setup_fail "apt-get cannot install: ${missing[*]}" "$plan" \
      "On Debian 12 these are all in 'main'; check /etc/apt/sources.list."
  local count
  count=$(grep -c '^Inst ' <<<"$plan" || true)
  echo "To install: $count packages (${missing[*]} and what they need)."
  apt_waiting install --no-install-recommends --assume-no "${missing[@]}" 2>/dev/null |
    grep -E '^(Need to get|After this operation)' || true
  apt_waiting install -y --no-install-recommends "${missing[@]}" ||
    setup_fail "installing the packages failed: ${missing[*]}" \
      "Read apt-get's message above. When another package manager held the lock, wait for it and" \
      "run this again; after an interrupted installation run: sudo dpkg --configure -a"
  echo "Installed: ${missing[*]}"
}

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${PLOKS_BUILD_DIR:-$ROOT/build}

configure_and_build() {
  local log
  log=$(mktemp)
  if ! cmake -S "$ROOT" -B "$BUILD" -G Ninja "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    setup_fail "configuring the build in $BUILD failed (the message above names what is missing)."
  fi
  rm -f "$log"
  cmake --build "$BUILD" -j "$(nproc)" ||
    setup_fail "the build in $BUILD failed (the compiler's message is above)."
}
