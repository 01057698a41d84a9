// SPDX-License-Identifier: MIT
// Ogg Vorbis files written from interleaved float frames, for the sound generator and for the
// tests, benchmarks and fuzz seeds that make their own music.
#pragma once
#include <span>
#include <string>

namespace vorbis_writer {

// Encodes interleaved frames (-1..1) at the given VBR quality (0..1) into a new file at the host
// path. The stream serial number is fixed, so the same input always gives the same bytes. False
// when the encoder refuses the format or a write fails.
bool writeOgg(const std::string& hostPath, std::span<const float> interleaved, int channels,
              int rate, float quality);

}  // namespace vorbis_writer
