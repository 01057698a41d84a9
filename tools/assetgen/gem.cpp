// SPDX-License-Identifier: MIT
// Sphere tracing and lighting of the jewels.
#include "gem.h"

#include <algorithm>

#include "noise.h"

Mat3 Mat3::transposed() const {
  Mat3 t;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t.m[i][j] = m[j][i];
  return t;
}

Mat3 operator*(const Mat3& a, const Mat3& b) {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
  return r;
}

Mat3 rotX(float a) {
  Mat3 r;
  const float c = std::cos(a), s = std::sin(a);
  r.m[1][1] = c;
  r.m[1][2] = -s;
  r.m[2][1] = s;
  r.m[2][2] = c;
  return r;
}

Mat3 rotY(float a) {
  Mat3 r;
  const float c = std::cos(a), s = std::sin(a);
  r.m[0][0] = c;
  r.m[0][2] = s;
  r.m[2][0] = -s;
  r.m[2][2] = c;
  return r;
}

Mat3 rotZ(float a) {
  Mat3 r;
  const float c = std::cos(a), s = std::sin(a);
  r.m[0][0] = c;
  r.m[0][1] = -s;
  r.m[1][0] = s;
  r.m[1][1] = c;
  return r;
}

namespace {

const Vec3 kLight = normalize({-0.55f, 0.65f, 0.55f});
const Vec3 kThrough = normalize({0.45f, -0.6f, 0.65f});
const Vec3 kView = {0, 0, 1};

// Light caught inside the stone, seen along the refracted ray: a sparse field of small bright
// points that move across the facets as the jewel turns.
float innerSparkle(Vec3 dir) {
  const Vec3 p = dir * 9.0f;
  const float n = valueNoise3(p.x + 11, p.y + 3, p.z + 7, 41);
  return smooth(0.76f, 0.9f, n);
}

Vec3 refracted(Vec3 n, float eta) {
  const Vec3 in = {0, 0, -1};
  const float c = -dot(n, in);
  const float k = 1 - eta * eta * (1 - c * c);
  return k < 0 ? n * (-1.0f) : normalize(in * eta + n * (eta * c - std::sqrt(k)));
}

Rgba shade(const GemLook& look, Vec3 objectPoint, Vec3 worldPoint, Vec3 n) {
  Rgba c = look.paint ? look.paint(objectPoint) : look.colour;
  const float ndl = std::max(0.0f, dot(n, kLight));
  const float ndv = std::max(0.0f, dot(n, kView));
  Rgba deep = scaled(c, 0.32f);
  Rgba col = mix(deep, c, look.ambient + (1 - look.ambient) * ndl);
  // Light gathers toward the upper left inside the stone: every facet shades across itself.
  const float across = clamp01(0.5f + (worldPoint.y - worldPoint.x) * 0.45f);
  col = scaled(col, 0.78f + 0.42f * across);
  const float through = std::pow(std::max(0.0f, dot(n, kThrough)), 1.5f);
  col.r += c.r * look.glow * through;
  col.g += c.g * look.glow * through;
  col.b += c.b * look.glow * through;
  // Refraction: what lies behind the front face is the lit body, with sparkles of caught light
  // tinted by the stone. The sparkle field is fixed to the stone so it turns with it.
  const float inner = innerSparkle(refracted(n, 0.65f) + objectPoint * 0.6f) * look.sparkle;
  col.r += inner * (0.55f + 0.45f * c.r);
  col.g += inner * (0.55f + 0.45f * c.g);
  col.b += inner * (0.55f + 0.45f * c.b);
  // Sky reflection: bright above the horizon, one window of light near the lamp.
  const Vec3 r = n * (2 * ndv) - kView;
  const float sky = smooth(-0.15f, 0.7f, r.y) * 0.6f + 0.08f;
  // The lamp's reflection drifts across a flat facet with the position on it, so facets show a
  // gradient of light rather than one flat tone.
  const Vec3 d = r + worldPoint * 0.45f - kLight;
  const float window = std::exp(-dot(d, d) / 0.08f) * 1.4f;
  const float fresnel = 0.08f + 0.92f * std::pow(1 - ndv, 4.0f);
  const float env = (sky + window) * fresnel * look.reflect * 2.0f;
  col.r = col.r * (1 - fresnel * 0.5f) + env;
  col.g = col.g * (1 - fresnel * 0.5f) + env;
  col.b = col.b * (1 - fresnel * 0.5f) + env * 1.05f;
  // A light rim where the surface turns away: the stone's own colour, lightened.
  const float rim = std::pow(1 - ndv, 2.5f) * look.rim;
  const Rgba rimLight = look.rimColour.a > 0
                            ? look.rimColour
                            : rgb(0.35f + 0.65f * c.r, 0.35f + 0.65f * c.g, 0.35f + 0.65f * c.b);
  col.r += rim * rimLight.r;
  col.g += rim * rimLight.g;
  col.b += rim * rimLight.b;
  // A soft gloss and a crisp, hard-edged spot of the lamp; the spot drifts with the position on
  // a facet (as the sky window does), so a flat face facing the lamp shows a spot, not a flash.
  const Vec3 spot = r + worldPoint * 0.9f - kLight;
  const float dd = dot(spot, spot);
  const float shine =
      (std::exp(-dd * look.gloss / 6.0f) * 0.8f + smooth(0.014f, 0.006f, dd)) * look.highlight;
  col.r += shine;
  col.g += shine;
  col.b += shine;
  if (look.emit) {
    const Rgba e = look.emit(objectPoint);
    col.r += e.r;
    col.g += e.g;
    col.b += e.b;
  }
  col.a = 1;
  return col;
}

}  // namespace

Image renderGem(const GemShape& shape, const GemLook& look, const Mat3& turn, int size, float scale,
                int samples) {
  const Mat3 toObject = turn.transposed();
  const float half = static_cast<float>(size) * 0.5f;
  const float ext2 = shape.extent * shape.extent;
  auto field = [&](Vec3 world) { return shape.distance(toObject.apply(world)); };
  return supersample(size, size, samples, [&](float sx, float sy) -> Rgba {
    const float x = (sx - half) / scale, y = (half - sy) / scale;
    const float rr = x * x + y * y;
    if (rr >= ext2) return {};
    float t = shape.extent - std::sqrt(ext2 - rr);  // from z = +extent toward -z
    const float tEnd = shape.extent + std::sqrt(ext2 - rr);
    for (int step = 0; step < 120 && t < tEnd; ++step) {
      const Vec3 p = {x, y, shape.extent - t};
      const float dist = field(p);
      if (dist < 0.0008f) {
        const float e = 0.0015f;
        Vec3 n = {field({p.x + e, p.y, p.z}) - field({p.x - e, p.y, p.z}),
                  field({p.x, p.y + e, p.z}) - field({p.x, p.y - e, p.z}),
                  field({p.x, p.y, p.z + e}) - field({p.x, p.y, p.z - e})};
        n = normalize(n);
        return shade(look, toObject.apply(p), p, n);
      }
      t += std::max(dist * 0.8f, 0.0005f);
    }
    return {};
  });
}

Image finishGem(const Image& gem, Rgba outline, float shadowOpacity) {
  Image out(gem.w, gem.h);
  if (shadowOpacity > 0) {
    Image shadow = blurred(silhouette(gem, rgb(0, 0, 0, shadowOpacity)), 1.3f);
    over(out, shadow, 1, 2);
  }
  Image rim = blurred(silhouette(gem, outline), 0.7f);
  for (Rgba& c : rim.px) c.a = std::min(1.0f, c.a * 2.6f) * outline.a;
  over(out, rim, 0, 0);
  over(out, gem, 0, 0);
  return out;
}

void addGlint(Image& gem, float size) {
  // The brightest opaque spot, favouring the upper left where the lamp is.
  int bx = -1, by = -1;
  float best = -1;
  for (int y = 2; y < gem.h - 2; ++y)
    for (int x = 2; x < gem.w - 2; ++x) {
      const Rgba& c = gem.at(x, y);
      if (c.a < 0.99f || gem.at(x - 2, y).a < 0.99f || gem.at(x, y - 2).a < 0.99f) continue;
      const float lum = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
      const float score = lum - 0.004f * static_cast<float>(x + y);
      if (score > best) {
        best = score;
        bx = x;
        by = y;
      }
    }
  if (bx < 0) return;
  const float reach = 1.5f + 3.0f * size;
  for (int y = 0; y < gem.h; ++y)
    for (int x = 0; x < gem.w; ++x) {
      Rgba& c = gem.at(x, y);
      if (c.a <= 0) continue;
      const float dx = std::fabs(static_cast<float>(x - bx)),
                  dy = std::fabs(static_cast<float>(y - by));
      // Two thin rays and a round core.
      const float ray = std::max(std::exp(-dy * dy / 0.35f) * clamp01(1 - dx / reach),
                                 std::exp(-dx * dx / 0.35f) * clamp01(1 - dy / reach));
      const float core = std::exp(-(dx * dx + dy * dy) / 1.2f);
      const float light = std::min(1.0f, ray + core);
      c.r = c.r + (1 - c.r) * light;
      c.g = c.g + (1 - c.g) * light;
      c.b = c.b + (1 - c.b) * light;
    }
}

float sdPlanes(Vec3 p, const float* normals, int count, float offset) {
  float d = -1e9f;
  for (int i = 0; i < count; ++i)
    d = std::max(
        d, p.x * normals[3 * i] + p.y * normals[3 * i + 1] + p.z * normals[3 * i + 2] - offset);
  return d;
}

float sdRoundBox(Vec3 p, Vec3 half, float radius) {
  const Vec3 q = {std::fabs(p.x) - half.x + radius, std::fabs(p.y) - half.y + radius,
                  std::fabs(p.z) - half.z + radius};
  const Vec3 qm = {std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
  return length(qm) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f) - radius;
}

float sdTorus(Vec3 p, float major, float minor) {
  const float q = std::sqrt(p.x * p.x + p.y * p.y) - major;
  return std::sqrt(q * q + p.z * p.z) - minor;
}

float sdHeart2(float x, float y) {
  x = std::fabs(x);
  auto dot2 = [](float a, float b) { return a * a + b * b; };
  if (y + x > 1.0f) return std::sqrt(dot2(x - 0.25f, y - 0.75f)) - std::sqrt(2.0f) / 4.0f;
  const float m = 0.5f * std::max(x + y, 0.0f);
  const float d = std::sqrt(std::min(dot2(x, y - 1.0f), dot2(x - m, y - m)));
  return x - y > 0 ? d : -d;
}

float sdStar5(float x, float y, float r, float rf) {
  const float k1x = 0.809016994375f, k1y = -0.587785252292f;
  const float k2x = -k1x, k2y = k1y;
  x = std::fabs(x);
  float d1 = std::max(k1x * x + k1y * y, 0.0f);
  x -= 2 * d1 * k1x;
  y -= 2 * d1 * k1y;
  float d2 = std::max(k2x * x + k2y * y, 0.0f);
  x -= 2 * d2 * k2x;
  y -= 2 * d2 * k2y;
  x = std::fabs(x);
  y -= r;
  const float bax = rf * -k1y - 0.0f, bay = rf * k1x - 1.0f;
  const float h = std::clamp((x * bax + y * bay) / (bax * bax + bay * bay), 0.0f, r);
  const float dx = x - bax * h, dy = y - bay * h;
  const float len = std::sqrt(dx * dx + dy * dy);
  return (y * bax - x * bay) > 0 ? len : -len;
}

float extrudeRounded(float d, float z, float half, float round) {
  const float wx = d + round, wy = std::fabs(z) - half + round;
  const float ox = std::max(wx, 0.0f), oy = std::max(wy, 0.0f);
  return std::min(std::max(wx, wy), 0.0f) + std::sqrt(ox * ox + oy * oy) - round;
}
