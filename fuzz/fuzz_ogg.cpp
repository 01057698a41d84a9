// SPDX-License-Identifier: MIT
// An Ogg file made of arbitrary bytes: opened, read in pieces, rewound and read with the loop
// request; a damaged stream must go silent, never crash the decoder.
#include <cstdint>
#include <cstdlib>

#include "fuzz_audio.h"
#include "fuzz_folder.h"
#include "sound/ogg_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_folder::setUp("ogg");
  OggSource ogg;
  fuzz_audio::run(ogg, "f.ogg", data, size);
  return 0;
}
