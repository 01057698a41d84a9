// SPDX-License-Identifier: MIT
// Encodes interleaved 16-bit PCM as an Ogg Vorbis file (tools/vorbis_writer), and decodes a file
// back with vorbisfile, so tests and the benchmark make their own music.
#pragma once
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "vorbis_writer/vorbis_writer.h"

namespace soundtest {

// Interleaved 16-bit samples through the project's one Vorbis encoder.
inline bool encodeOgg(const std::string& hostPath, const std::vector<int16_t>& samples,
                      int channels, long rate, float quality = 0.4f) {
  std::vector<float> frames(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) frames[i] = samples[i] / 32768.0f;
  return vorbis_writer::writeOgg(hostPath, frames, channels, static_cast<int>(rate), quality);
}

// The whole first stream decoded as interleaved 16-bit samples; empty on failure.
inline std::vector<int16_t> decodeOgg(const std::string& hostPath) {
  OggVorbis_File vf;
  if (ov_fopen(hostPath.c_str(), &vf) != 0) return {};
  std::vector<int16_t> out;
  char buffer[8192];
  int section = 0;
  for (;;) {
    long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (n == OV_HOLE) continue;
    if (n <= 0) break;
    for (long i = 0; i + 1 < n; i += 2)
      out.push_back(static_cast<int16_t>(static_cast<uint8_t>(buffer[i]) |
                                         (static_cast<uint8_t>(buffer[i + 1]) << 8)));
  }
  ov_clear(&vf);
  return out;
}

}  // namespace soundtest
