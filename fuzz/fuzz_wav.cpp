// SPDX-License-Identifier: MIT
// A WAV file made of arbitrary bytes: opened, read in pieces, rewound and read with the loop
// request; no read may leave the file or the caller's buffer.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_audio.h"
#include "fuzz_folder.h"
#include "sound/fwav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_folder::setUp("wav");
  WavSource wav;
  fuzz_audio::run(wav, "f.wav", data, size);
  return 0;
}
