// SPDX-License-Identifier: MIT
// The PCM wave format that decoders report and sound buffers are created with.
#pragma once
#include <cstdint>

inline constexpr uint16_t FORMAT_PCM = 1;  // uncompressed integer PCM, the only format we play

struct WaveFormat {
  uint16_t wFormatTag = 0;
  uint16_t nChannels = 0;
  uint32_t nSamplesPerSec = 0;
  uint32_t nAvgBytesPerSec = 0;
  uint16_t nBlockAlign = 0;
  uint16_t wBitsPerSample = 0;
  uint16_t cbSize = 0;
};

// The byte that means silence in this format: 0x80 for unsigned 8-bit, 0 otherwise.
inline uint8_t silenceByte(const WaveFormat& format) {
  return format.wBitsPerSample == 8 ? 0x80 : 0x00;
}
