// SPDX-License-Identifier: MIT
// The 16-bit PCM WAV writer of the sound effects (music is Ogg Vorbis: vorbis_writer).
#pragma once
#include <string>
#include <vector>

namespace sg {

// Writes interleaved float frames (-1..1) as 16-bit little-endian PCM. False on a write failure.
bool writeWav(const std::string& path, const std::vector<float>& interleaved, int channels,
              int rate);

// Rounds to 16-bit with clamping; the same rounding is used for WAV writing and measurements.
short toPcm16(float v);

}  // namespace sg
