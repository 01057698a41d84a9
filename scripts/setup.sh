# Shared by ./play and ./test: installs the Debian packages that are missing (only then, through
# sudo when not root) and configures and builds into build/ (or $PLOKS_BUILD_DIR).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libx11-dev libjpeg62-turbo-dev libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-comfortaa libpng-dev
  libfluidsynth-dev fluid-soundfont-gm librsvg2-bin
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${PLOKS_BUILD_DIR:-$ROOT/build}

configure_and_build() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja "$@" >/dev/null
  cmake --build "$BUILD" -j "$(nproc)"
}
