// SPDX-License-Identifier: MIT
// Off-screen pixel surfaces: zero-filled 16-bit buffers with the few services the sprite layer
// needs from a display device: lock to a pointer and pitch, a rectangle copy with optional key
// colour 0 and nearest-neighbour stretching, and a solid fill. Results are display result codes
// (DD_OK, DDERR_INVALIDRECT ...; names in graph.h) so failures log the way every display call does.
#pragma once
#include <cstdint>
#include <memory>

// Right and bottom are exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
};

class Surface {
 public:
  // A zero-filled surface of width x height pixels (pitch width * 2 bytes); null for a size
  // <= 0 or when memory runs out.
  static std::unique_ptr<Surface> create(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  int pitch() const { return width_ * 2; }  // bytes per row
  bool locked() const { return locked_; }

  // Gives the pixel memory; it stays valid until the surface is destroyed.
  long Lock(uint16_t*& pixels, int& pitchBytes);
  long Unlock();
  // Copies src's srcRect into dstRect of this surface, stretched nearest-neighbour with 16.16
  // steps; with keySrc, source pixels of value 0 are left out. Both rectangles must lie inside
  // their surfaces and be non-empty, else DDERR_INVALIDRECT and nothing is drawn.
  long Blt(const Rect& dstRect, const Surface& src, const Rect& srcRect, bool keySrc);
  // Fills the rectangle (which must lie inside the surface) with one pixel value.
  long ColorFill(const Rect& rect, uint16_t value);

  uint16_t* data() { return pixels_.get(); }
  const uint16_t* data() const { return pixels_.get(); }

 private:
  Surface(int width, int height, std::unique_ptr<uint16_t[]> pixels);
  bool contains(const Rect& r) const;

  int width_;
  int height_;
  bool locked_ = false;
  std::unique_ptr<uint16_t[]> pixels_;
};
