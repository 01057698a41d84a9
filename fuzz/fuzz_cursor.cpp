// SPDX-License-Identifier: MIT
// Parses arbitrary bytes as a cursor file: every read stays inside the bytes, and a cursor that
// parses has as many pixels as its size says.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CursorImage image;
  if (parseCursorFile(std::span(data, size), image)) {
    if (image.width < 1 || image.height < 1 || image.width > CURSOR_MAX_SIDE ||
        image.height > CURSOR_MAX_SIDE ||
        image.argb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) ||
        image.hotX < 0 || image.hotX >= image.width || image.hotY < 0 || image.hotY >= image.height)
      std::abort();
  }
  return 0;
}
