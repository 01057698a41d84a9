#!/usr/bin/env bash
# Regenerates docs/audio: the listing of every sound (length, peak, RMS) and a spectrum picture of
# each music track. Run from anywhere after building soundgen (build/ by default).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${PLOKS_BUILD_DIR:-$ROOT/build}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
mkdir -p "$ROOT/docs/audio"
"$BUILD/tools/soundgen/soundgen" --out "$OUT" --soundfont /usr/share/sounds/sf2/FluidR3_GM.sf2 \
  --listing "$ROOT/docs/audio/sounds.md"
for track in menu game; do
  sox "$OUT/music/$track.ogg" -n spectrogram -t "Ploks $track track" -o "$ROOT/docs/audio/${track}_spectrum.png"
done
