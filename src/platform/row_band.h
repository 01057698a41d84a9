// SPDX-License-Identifier: MIT
// The band of rows in which a frame differs from the one before. The frame loop finds it once,
// while it keeps its copy of the last picture, and hands it on with the frame, so the backend
// sends only those rows to the screen and keeps no copy of its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

struct RowBand {
  int top = 0;
  int bottom = 0;  // one past the last changed row; top == bottom when nothing changed
  static RowBand whole(int height) { return {0, height}; }
};

// Compares `frame` (`pitch` bytes a row) with `kept` (tightly packed, width pixels a row), copies
// every row that differs into `kept`, and returns the band from the first to the last of them.
inline RowBand keepChangedRows(uint16_t* kept, const uint16_t* frame, int width, int height,
                               int pitch) {
  const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint16_t);
  RowBand band{height, height};
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(frame) +
                      static_cast<size_t>(y) * static_cast<size_t>(pitch);
    uint16_t* mine = kept + static_cast<size_t>(y) * static_cast<size_t>(width);
    if (std::memcmp(mine, row, rowBytes) == 0) continue;
    std::memcpy(mine, row, rowBytes);
    if (band.top == height) band.top = y;
    band.bottom = y + 1;
  }
  return band;
}
