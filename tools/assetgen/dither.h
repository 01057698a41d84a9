// SPDX-License-Identifier: MIT
// The game shows every picture at 16 bits (5-6-5) and drops the low bits of each channel, so a
// smooth 8-bit gradient would show contour lines. Every picture is quantised here with an ordered
// dither instead: the file then holds only 5-6-5 levels, which the game's conversion keeps as
// they are, and a gradient between two levels becomes a fine pattern whose average is the colour.
#pragma once
#include "image.h"

enum class Levels {
  Exact,   // each channel stored as its 5-6-5 level with the high bits repeated (0 and 255 kept)
  Centre,  // stored in the middle of its level, so a lossy encoder's small errors keep the level
};

// Quantises the colour of every pixel (alpha is kept). The pattern repeats every frameHeight
// rows, so each frame of an animation is dithered alike. Pure black stays black and a channel
// that would not truncate to zero does not dither to zero, so colour-keyed transparency is kept.
Image ditherTo565(const Image& img, int frameHeight, Levels levels);

// What the player sees of a picture: each channel truncated to 5-6-5 and widened again.
Image truncatedTo565(const Image& img);
