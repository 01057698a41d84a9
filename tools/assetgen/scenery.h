// SPDX-License-Identifier: MIT
// Painting helpers for the landscapes: gradients, ridges, glows and scattered lights.
#pragma once
#include <functional>

#include "image.h"

// Vertical gradient through three colours (top, middle at `mid`, bottom).
void paintSky(Image& img, Rgba top, Rgba middle, Rgba bottom, float mid);
// Adds a soft radial light.
void paintGlow(Image& img, float cx, float cy, float radius, Rgba colour, float strength);
// Fills everything below a ridge line y = ridge(x) with a vertical gradient, anti-aliased; a
// thin rim of `rim` light along the top edge.
void paintRidge(Image& img, const std::function<float(float)>& ridge, Rgba top, Rgba bottom,
                Rgba rim, float rimWidth);
// Scatters n soft dots (stars, motes, embers) in a rectangle.
void paintDots(Image& img, int n, uint32_t seed, float x0, float y0, float x1, float y1,
               Rgba colour, float minRadius, float maxRadius);
// Slanted beams of light from the top.
void paintRays(Image& img, float originX, float spread, Rgba colour, float strength, uint32_t seed);
// Darkens the corners.
void vignette(Image& img, float strength);
