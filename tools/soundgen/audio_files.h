// Writers for the two sound file formats the game reads: 16-bit PCM WAV and Ogg Vorbis.
#pragma once
#include <string>
#include <vector>

namespace sg {

// Writes interleaved float frames (-1..1) as 16-bit little-endian PCM. False on a write failure.
bool writeWav(const std::string& path, const std::vector<float>& interleaved, int channels,
              int rate);

// Encodes interleaved float frames as Ogg Vorbis at the given VBR quality (0..1). The stream
// serial number is fixed, so the same input always gives the same bytes.
bool writeOgg(const std::string& path, const std::vector<float>& interleaved, int channels,
              int rate, float quality);

// Rounds to 16-bit with clamping; the same rounding is used for WAV writing and measurements.
short toPcm16(float v);

}  // namespace sg
