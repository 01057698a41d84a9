// SPDX-License-Identifier: MIT
// The reads every audio source target makes: the bytes become a file, the source opens it and is
// read in short and long pieces, rewound, and read with the loop request. Buffers are sized
// exactly, so a write past a piece is caught.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "shell/files.h"
#include "sound/fwav.h"

namespace fuzz_audio {

inline void run(AudioSource& source, const char* name, const uint8_t* data, size_t size) {
  if (fileWriteAll(name, {data, size}) != 0) return;
  if (source.Open(name) != 0) return;
  for (uint32_t length : {1u, 7u, 4096u, 65536u}) {
    std::vector<uint8_t> buffer(length);
    uint32_t got = source.Read(buffer.data(), length, false);
    if (got > length || source.position > source.total) std::abort();
  }
  source.Rewind();
  if (source.position != 0) std::abort();
  std::vector<uint8_t> buffer(32768);
  for (int n = 0; n < 3; ++n) {
    if (source.Read(buffer.data(), static_cast<uint32_t>(buffer.size()), true) > buffer.size())
      std::abort();
  }
  source.Close(0);
}

}  // namespace fuzz_audio
