#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates docs/audio: the generator's listing of every sound (sounds.md), the loudness table
# measured with ffmpeg's EBU R128 meter (loudness.md), a spectrogram of each music track and one of
# the board's most frequent sounds. Run from anywhere after building soundgen (build/ by default).
# Needs ffmpeg and sox (documentation tools only; the game and its build do not).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/setup.sh"
install_missing ffmpeg sox
BUILD=${PLOKS_BUILD_DIR:-$ROOT/build}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
mkdir -p "$ROOT/docs/audio"
"$BUILD/tools/soundgen/soundgen" --out "$OUT" --soundfont /usr/share/sounds/sf2/FluidR3_GM.sf2 \
  --listing "$ROOT/docs/audio/sounds.md"
python3 "$ROOT/tools/soundgen/loudness_table.py" "$OUT" "$ROOT/data/sound/sound.ini" "$ROOT/data/game.ini" \
  "$ROOT/docs/audio/loudness.md"
for track in menu game; do
  sox "$OUT/music/$track.ogg" -n spectrogram -t "Ploks $track track" -o "$ROOT/docs/audio/${track}_spectrum.png"
done
sox "$OUT/select_plok.wav" "$OUT/swap.wav" "$OUT/row.wav" "$OUT/fall.wav" "$OUT/bad.wav" "$OUT/birth.wav" \
  "$OUT/board_sounds.wav"
sox "$OUT/board_sounds.wav" -n spectrogram -x 900 -t "select | swap | match | landing | bad | grow-in" \
  -o "$ROOT/docs/audio/board_sounds_spectrum.png"
