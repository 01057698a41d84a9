// SPDX-License-Identifier: MIT
// Painted landscapes 620 x 570: 0-5 the episodes, 6 the puzzle study, 7 the cube hall.
#pragma once
#include "image.h"

Image landscape(int which);
