// SPDX-License-Identifier: MIT
// Fuzzes the TVA decoder: header checks, frame selection and conversion of every frame.
#include "fuzz_image.h"
#include "graphics/image_tva.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TvaFile tva;
  fuzz_image::run(tva, data, size);
  return 0;
}
