// SPDX-License-Identifier: MIT
// Showcase renders: full game screens composed from the generated files exactly as the game
// draws them (background, panel, episode picture, border, cells, ploks, overlays, effects, text).
#pragma once
#include "output.h"

void makeShowcase(const Output& game, Output& docs);
