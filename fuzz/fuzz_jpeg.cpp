// SPDX-License-Identifier: MIT
// Fuzzes the JPEG decoder (libjpeg from memory) through load and conversion.
#include "fuzz_image.h"
#include "graphics/image_jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  JpegFile jpeg;
  fuzz_image::run(jpeg, data, size);
  return 0;
}
