// The band of rows in which a new frame differs from the one on screen: only those go to the
// streaming texture.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

struct RowBand {
  int top = 0;
  int bottom = 0;  // one past the last changed row; top == bottom when nothing changed
};

// `shown` is tightly packed (width pixels a row); `frame` has `pitch` bytes a row.
inline RowBand changedRows(const uint16_t* shown, const uint16_t* frame, int width, int height,
                           int pitch) {
  const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint16_t);
  auto same = [&](int y) {
    const auto* row = reinterpret_cast<const uint8_t*>(frame) +
                      static_cast<size_t>(y) * static_cast<size_t>(pitch);
    return std::memcmp(shown + static_cast<size_t>(y) * static_cast<size_t>(width), row,
                       rowBytes) == 0;
  };
  RowBand band{0, height};
  while (band.top < height && same(band.top)) ++band.top;
  while (band.bottom > band.top && same(band.bottom - 1)) --band.bottom;
  return band;
}
