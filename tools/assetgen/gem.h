// SPDX-License-Identifier: MIT
// Ray-marched jewels of one glossy, refractive material: a shape given as a signed distance in
// its own space, turned and lit from the upper left, with a crisp highlight, light caught inside
// the stone (seen through the facets as sparkles), a reflection of the sky and a light rim.
#pragma once
#include <cmath>
#include <functional>

#include "image.h"

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalize(Vec3 a) {
  const float l = length(a);
  return l > 0 ? a * (1.0f / l) : a;
}

// Rotation as a 3x3 matrix (rows).
struct Mat3 {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 apply(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Mat3 transposed() const;
};
Mat3 operator*(const Mat3& a, const Mat3& b);
Mat3 rotX(float radians);
Mat3 rotY(float radians);
Mat3 rotZ(float radians);

struct GemLook {
  Rgba colour;             // body colour
  float gloss = 60;        // highlight exponent
  float highlight = 0.9f;  // highlight strength
  float reflect = 0.55f;   // sky reflection strength
  float glow = 0.45f;      // light passing through the body to the lower right
  float ambient = 0.30f;
  float rim = 0.55f;     // light rim where the surface turns away from the viewer
  Rgba rimColour;        // its colour; transparent: the body colour lightened
  float sparkle = 0.8f;  // light caught inside, seen through the surface as small sparkles
  // Optional colour of the body at an object-space point (rainbow, dark veins...).
  std::function<Rgba(Vec3)> paint;
  // Optional light emitted at an object-space point (added after shading).
  std::function<Rgba(Vec3)> emit;
};

struct GemShape {
  std::function<float(Vec3)> distance;  // object space
  float extent = 1.0f;                  // bounding sphere radius in object units
};

// Renders the shape turned by `turn` (object to world) into size x size pixels, `scale` pixels
// per object unit, with n x n samples per pixel. Up is +y, the viewer looks along -z.
Image renderGem(const GemShape& shape, const GemLook& look, const Mat3& turn, int size, float scale,
                int samples);

// Adds a thin outline (a light one keeps a dark jewel apart from a dark field) and a soft shadow
// to the lower right, both inside the same frame.
Image finishGem(const Image& gem, Rgba outline, float shadowOpacity);
// A four-pointed glint of white light on the brightest spot of the jewel's upper left; `size`
// (about 1) sets the length of its rays, so the glint can twinkle from frame to frame.
void addGlint(Image& gem, float size);

// Signed distances used by the shapes.
float sdPlanes(Vec3 p, const float* normals, int count, float offset);  // convex polyhedron
float sdRoundBox(Vec3 p, Vec3 half, float radius);
float sdTorus(Vec3 p, float major, float minor);  // ring in the xy plane
float sdHeart2(float x, float y);
float sdStar5(float x, float y, float radius, float inner);
// Extrudes a 2-D distance d into a pillow of half thickness `half` rounded by `round`.
float extrudeRounded(float d, float z, float half, float round);
