// SPDX-License-Identifier: MIT
// Pixel images of the content generator: straight-alpha RGBA in floats, composited and written
// to the game's file formats. Everything here is deterministic: no clocks, no global state.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
// Hex colour 0xRRGGBB to floats.
Rgba hex(uint32_t rgb, float a = 1.0f);
Rgba mix(const Rgba& x, const Rgba& y, float t);
Rgba scaled(const Rgba& c, float k);  // colour times k, alpha kept
float clamp01(float v);
float smooth(float e0, float e1, float x);  // smoothstep
// Distance from (x, y) to a rounded rectangle with corner radius r: negative inside.
float roundRect(float x, float y, float x0, float y0, float x1, float y1, float r);

struct Image {
  int w = 0, h = 0;
  std::vector<Rgba> px;

  Image() = default;
  Image(int width, int height, Rgba fill = {});
  Rgba& at(int x, int y) {
    return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  }
  const Rgba& at(int x, int y) const {
    return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  }
  // Bilinear sample with transparent outside.
  Rgba sample(float x, float y) const;
};

// Source-over of src onto dst at (x, y), src scaled by opacity.
void over(Image& dst, const Image& src, int x, int y, float opacity = 1.0f);
// Additive blend of src's colour (times its alpha) onto dst.
void addTo(Image& dst, const Image& src, int x, int y, float gain = 1.0f);
// Copies a rectangle.
Image crop(const Image& src, int x, int y, int w, int h);
// Stacks equal-sized frames vertically.
Image stack(const std::vector<Image>& frames);
// Resamples to a new size with an area filter (down) or bilinear (up).
Image resized(const Image& src, int w, int h);
// Scales about the centre by k into an image of the same size.
Image zoomed(const Image& src, float k);
// Gaussian blur of all four channels (premultiplied internally).
Image blurred(const Image& src, float radius);
// The alpha channel as a one-colour image.
Image silhouette(const Image& src, Rgba colour);
// Composites onto an opaque colour.
Image flatten(const Image& src, Rgba background);

// Renders w x h pixels with n x n samples per pixel of f(x, y) in pixel units (pixel centres at
// +0.5); samples are averaged premultiplied.
template <class F>
Image supersample(int w, int h, int n, F f) {
  Image img(w, h);
  const float inv = 1.0f / static_cast<float>(n * n);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          const float sx =
              static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
          const float sy =
              static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / static_cast<float>(n);
          const Rgba c = f(sx, sy);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      Rgba& o = img.at(x, y);
      o.a = a * inv;
      if (a > 0) {
        o.r = r / a;
        o.g = g / a;
        o.b = b / a;
      }
    }
  return img;
}

// File writers. Paths are host paths; folders are created as needed. Each returns false on an
// I/O failure.
bool writeTga32(const std::string& path, const Image& img);
bool writeTga24(const std::string& path, const Image& img);    // composited on pure black
bool writeTgaGrey(const std::string& path, const Image& img);  // alpha as 8-bit grey
bool writeJpeg(const std::string& path, const Image& img, int quality = 92);  // on black
bool writePng(const std::string& path, const Image& img);
// Windows cursor file: one 32-bit image with its hot spot.
bool writeCur(const std::string& path, const Image& img, int hotX, int hotY);

uint8_t toByte(float v);
