// SPDX-License-Identifier: MIT
// Image arithmetic of the content generator.
#include "image.h"

#include <algorithm>
#include <cmath>

// Reads a 0xRRGGBB value with alpha given apart, so 0xFF8000 gives r 1, g 128/255, b 0; bits above
// the low 24 are ignored.
Rgba hex(uint32_t v, float a) {
  return {static_cast<float>((v >> 16) & 0xFF) / 255.0f,
          static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f, a};
}

// Straight interpolation of all four channels with t unclamped: t 0 gives x, t 1 gives y, and
// values outside 0..1 extrapolate.
Rgba mix(const Rgba& x, const Rgba& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}

// Only the colour channels are scaled; alpha is kept as it is.
Rgba scaled(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Signed distance to the rectangle from (x0, y0) to (x1, y1) with corners of radius r, negative
// inside. For the square 0..10 with r 2 at (5, 5), qx and qy are both -3, so the result is 0 + -3
// - 2 = -5, the distance to the nearest edge.
float roundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float qx = std::fabs(x - cx) - ((x1 - x0) / 2 - r),
              qy = std::fabs(y - cy) - ((y1 - y0) / 2 - r);
  return std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) +
                   std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
         std::min(std::max(qx, qy), 0.0f) - r;
}

// Smoothstep of x between e0 and e1; e0 may exceed e1 for a falling edge. smooth(0, 1, 0.5) gives
// 0.25 * 2 = 0.5.
float smooth(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Clamps before rounding, so 0.5 becomes 127.5 and rounds to 128, and anything above 1 gives 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

Image::Image(int width, int height, Rgba fill)
    : w(width), h(height), px(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

// Bilinear sampling with pixel centres at +0.5, so sample(0.5, 0.5) returns pixel (0, 0) exactly
// and sample(1, 0.5) averages pixels 0 and 1 of row 0.
Rgba Image::sample(float x, float y) const {
  x -= 0.5f;
  y -= 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  float r = 0, g = 0, b = 0, a = 0;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const int sx = x0 + i, sy = y0 + j;
      if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
      const float k = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
      const Rgba& c = at(sx, sy);
      // Colours are weighted by their alpha so a transparent neighbour's colour never bleeds in;
      // pixels outside the image add nothing, so alpha fades at the borders.
      r += c.r * c.a * k;
      g += c.g * c.a * k;
      b += c.b * c.a * k;
      a += c.a * k;
    }
  // Fully transparent samples return a default Rgba rather than dividing by zero.
  if (a <= 0) return {};
  return {r / a, g / a, b / a, a};
}

namespace {

// Calls blend(dstPixel, srcPixel) for every pixel of src placed at (ox, oy) that lands inside dst.
template <class Blend>
void blendPlaced(Image& dst, const Image& src, int ox, int oy, Blend blend) {
  for (int y = 0; y < src.h; ++y) {
    const int dy = y + oy;
    if (dy < 0 || dy >= dst.h) continue;
    for (int x = 0; x < src.w; ++x) {
      const int dx = x + ox;
      if (dx < 0 || dx >= dst.w) continue;
      blend(dst.at(dx, dy), src.at(x, y));
    }
  }
}

}  // namespace

void over(Image& dst, const Image& src, int ox, int oy, float opacity) {
  // Source-over with straight alpha scaled by opacity: half-transparent white over opaque black
  // gives opaque mid-grey, the colour being divided back by the new alpha.
  blendPlaced(dst, src, ox, oy, [opacity](Rgba& d, const Rgba& s) {
    const float sa = s.a * opacity;
    if (sa <= 0) return;
    const float oa = sa + d.a * (1 - sa);
    if (oa <= 0) return;
    d.r = (s.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (s.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (s.b * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
  });
}

void addTo(Image& dst, const Image& src, int ox, int oy, float gain) {
  // Adds src scaled by its alpha and gain to dst premultiplied by its own alpha, clamps each
  // channel at 1 and leaves the pixel opaque.
  blendPlaced(dst, src, ox, oy, [gain](Rgba& d, const Rgba& s) {
    const float k = s.a * gain;
    d.r = std::min(1.0f, d.r * d.a + s.r * k);
    d.g = std::min(1.0f, d.g * d.a + s.g * k);
    d.b = std::min(1.0f, d.b * d.a + s.b * k);
    d.a = 1;
  });
}

Image crop(const Image& src, int ox, int oy, int w, int h) {
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int sx = x + ox, sy = y + oy;
      // Pixels outside src keep the fill of a new Image.
      if (sx >= 0 && sy >= 0 && sx < src.w && sy < src.h) out.at(x, y) = src.at(sx, sy);
    }
  return out;
}

Image stack(const std::vector<Image>& frames) {
  if (frames.empty()) return {};
  // Frames are laid one below another, frame k from row k * h, all read with the first frame's
  // size; an empty list gives a default Image.
  const int w = frames[0].w, h = frames[0].h;
  Image out(w, h * static_cast<int>(frames.size()));
  for (size_t k = 0; k < frames.size(); ++k)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.at(x, static_cast<int>(k) * h + y) = frames[k].at(x, y);
  return out;
}

Image resized(const Image& src, int w, int h) {
  Image out(w, h);
  const float kx = static_cast<float>(src.w) / static_cast<float>(w);
  const float ky = static_cast<float>(src.h) / static_cast<float>(h);
  // Enlarging samples each output pixel centre once; shrinking averages n x n samples per pixel.
  if (kx <= 1.0f && ky <= 1.0f) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        out.at(x, y) =
            src.sample((static_cast<float>(x) + 0.5f) * kx, (static_cast<float>(y) + 0.5f) * ky);
    return out;
  }
  // For 100 pixels shrunk to 30, kx is about 3.33, so n is 4 * 2 = 8; n is at least 2.
  const int n = std::max(2, static_cast<int>(std::ceil(std::max(kx, ky))) * 2);
  return supersample(w, h, n, [&](float x, float y) { return src.sample(x * kx, y * ky); });
}

Image zoomed(const Image& src, float k) {
  const float cx = static_cast<float>(src.w) * 0.5f, cy = static_cast<float>(src.h) * 0.5f;
  // Scales by k about the image centre at the same size with 3 x 3 samples; k above 1 enlarges.
  return supersample(src.w, src.h, 3, [&](float x, float y) {
    return src.sample(cx + (x - cx) / k, cy + (y - cy) / k);
  });
}

Image blurred(const Image& src, float radius) {
  if (radius <= 0) return src;
  // The kernel is a Gaussian with sigma equal to radius, reaching ceil(2.5 * radius): radius 1.3
  // gives r 4 and 9 taps.
  const int r = static_cast<int>(std::ceil(radius * 2.5f));
  std::vector<float> kern(static_cast<size_t>(2 * r + 1));
  float sum = 0;
  for (int i = -r; i <= r; ++i) {
    const float v = std::exp(-0.5f * static_cast<float>(i * i) / (radius * radius));
    kern[static_cast<size_t>(i + r)] = v;
    sum += v;
  }
  for (float& v : kern) v /= sum;
  const int w = src.w, h = src.h;
  // Blurring premultiplied colour keeps transparent pixels from darkening the edges of opaque
  // ones.
  std::vector<float> a(static_cast<size_t>(w * h) * 4), b(a.size());
  for (int i = 0; i < w * h; ++i) {
    const Rgba& c = src.px[static_cast<size_t>(i)];
    a[static_cast<size_t>(i) * 4 + 0] = c.r * c.a;
    a[static_cast<size_t>(i) * 4 + 1] = c.g * c.a;
    a[static_cast<size_t>(i) * 4 + 2] = c.b * c.a;
    a[static_cast<size_t>(i) * 4 + 3] = c.a;
  }
  auto pass = [&](const std::vector<float>& in, std::vector<float>& out, bool horizontal) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c) {
          float s = 0;
          for (int i = -r; i <= r; ++i) {
            const int sx = horizontal ? x + i : x, sy = horizontal ? y : y + i;
            // Taps outside the image are dropped without renormalising, so alpha falls off at the
            // borders.
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            s += in[static_cast<size_t>(sy * w + sx) * 4 + static_cast<size_t>(c)] *
                 kern[static_cast<size_t>(i + r)];
          }
          out[static_cast<size_t>(y * w + x) * 4 + static_cast<size_t>(c)] = s;
        }
  };
  // Horizontal pass into b, then vertical pass back into a, which then holds the result.
  pass(a, b, true);
  pass(b, a, false);
  Image out(w, h);
  for (int i = 0; i < w * h; ++i) {
    Rgba& o = out.px[static_cast<size_t>(i)];
    o.a = a[static_cast<size_t>(i) * 4 + 3];
    // Near-zero alpha leaves the colour at its default instead of dividing by almost nothing.
    if (o.a > 1e-6f) {
      o.r = a[static_cast<size_t>(i) * 4 + 0] / o.a;
      o.g = a[static_cast<size_t>(i) * 4 + 1] / o.a;
      o.b = a[static_cast<size_t>(i) * 4 + 2] / o.a;
    }
  }
  return out;
}

Image silhouette(const Image& src, Rgba colour) {
  Image out(src.w, src.h);
  for (size_t i = 0; i < src.px.size(); ++i) {
    out.px[i] = colour;
    // Every pixel takes the flat colour, its alpha being the source alpha times the colour's
    // alpha.
    out.px[i].a = src.px[i].a * colour.a;
  }
  return out;
}

Image flatten(const Image& src, Rgba background) {
  // The background is forced opaque, so the result is opaque wherever it is drawn over.
  background.a = 1;
  Image out(src.w, src.h, background);
  over(out, src, 0, 0);
  return out;
}
