// SPDX-License-Identifier: MIT
// Fuzzes the TGA decoder through load and conversion into buffers sized from its header.
#include "fuzz_image.h"
#include "graphics/image_tga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TgaFile tga;
  fuzz_image::run(tga, data, size);
  return 0;
}
