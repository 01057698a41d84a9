// SPDX-License-Identifier: MIT
// Rotated drawing: a sprite turned by any angle, drawn as two affine-textured triangles straight
// into the destination's 16-bit pixels (fixed point per pixel, one float set-up per triangle).
#pragma once
#include <cstdint>

class Sprite;

// Draws source centred on (cx, cy), turned by angle radians (clockwise on screen for a positive
// angle, in 256ths of a turn), colour-keyed on 0.
void DrawRotated(Sprite* destination, int cx, int cy, Sprite* source, float angle);

// Fills the triangle (x0,y0) (x1,y1) (x2,y2) (destination pixels) with the source mapped from
// texture coordinates (u, v as fractions 0..1 of the picture). Only one winding is drawn (the one
// DrawRotated produces); the other draws nothing. mode OP_NORMAL copies texels that are not 0,
// OP_ALPHA blends through the source's alpha plane, any other mode draws nothing. time chooses
// the source frame.
void DrawTriangle(Sprite* destination, uint32_t mode, Sprite* source, int x0, int y0, int x1,
                  int y1, int x2, int y2, float u0, float v0, float u1, float v1, float u2,
                  float v2, int time);
