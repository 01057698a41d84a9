// SPDX-License-Identifier: MIT
// The jewels of the board: the nine plok kinds, the rainbow plok, their hint pulses, and the
// bouncing bonus diamonds.
#pragma once
#include "image.h"
#include "output.h"

inline constexpr int PLOK_SIZE = 44;
inline constexpr int PLOK_FRAMES = 20;
inline constexpr int HINT_FRAMES = 15;

// Body colour of each ordinary kind (0-7), the bad plok (8); used by sparks and renders.
Rgba plokColour(int kind);

// Writes data/ploks/none/active0-8, data/ploks/help/help0-8, data/ploks/raduga.tga and the
// diamonds; keeps frame 0 of each plok for other art (index 0-8, 9 = raduga).
void makePloks(Output& out);
const Image& plokStill(int index);
// Renders one bonus diamond (variant 1-4) frame of a 15-frame turn at the given size.
Image diamondFrame(int variant, int frame, int size);
