// SPDX-License-Identifier: MIT
// The WAV writer of the sound generator (Ogg Vorbis goes through tools/vorbis_writer).
#include "audio_files.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace sg {
namespace {

// Deleter for File, so the handle is closed on every return path; unique_ptr calls it only for a
// non-null pointer.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Little-endian, least significant byte first: 0x12345678 is appended as 78 56 34 12.
void putU32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Only the low 16 bits are kept, which is why the channel and bits values fit.
void putU16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

// 1.0 maps to 32767 and -1.0 to -32767; out-of-range input is clamped, so -1.5 gives -49150.5,
// rounds to -49151 and is held at -32768.
short toPcm16(float v) {
  float scaled = std::round(v * 32767.0f);
  if (scaled > 32767.0f) scaled = 32767.0f;
  if (scaled < -32768.0f) scaled = -32768.0f;
  return static_cast<short>(scaled);
}

bool writeWav(const std::string& path, const std::vector<float>& interleaved, int channels,
              int rate) {
  // Two bytes per sample: one second of stereo at 44100 Hz is 88200 samples, or 176400 bytes.
  const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
  const uint32_t ch = static_cast<uint32_t>(channels);
  const uint32_t sr = static_cast<uint32_t>(rate);
  std::vector<uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) bytes.push_back(static_cast<uint8_t>(c));
  // The RIFF size counts everything after this field: the 36 remaining header bytes plus the
  // sample data.
  putU32(bytes, 36 + dataBytes);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<uint8_t>(c));
  putU32(bytes, 16);
  putU16(bytes, 1);  // PCM
  putU16(bytes, ch);
  putU32(bytes, sr);
  // Byte rate is rate × channels × 2, for example 176400 for stereo at 44100 Hz; the block align
  // below is 4 for stereo.
  putU32(bytes, sr * ch * 2);
  putU16(bytes, ch * 2);
  putU16(bytes, 16);
  for (char c : std::string("data")) bytes.push_back(static_cast<uint8_t>(c));
  putU32(bytes, dataBytes);
  // The uint16_t cast keeps the two's-complement bits of negative samples, so -1 is written as FF
  // FF.
  for (float v : interleaved) putU16(bytes, static_cast<uint16_t>(toPcm16(v)));
  // The file is opened only after the whole image is built in memory, so a failed open leaves no
  // partial file from this call.
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  return std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
}

}  // namespace sg
