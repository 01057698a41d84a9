// SPDX-License-Identifier: MIT
// The board's material: glass cells, layer plates, locks, the teleport swirl, the selection frame
// and the 20 brass border tiles that join around any board shape.
#pragma once
#include "image.h"
#include "output.h"

void makeBoardArt(Output& out);
Image tileImage(int tile);
