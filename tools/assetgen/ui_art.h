// SPDX-License-Identifier: MIT
// Interface pieces: the tutorial box, the drawn cursors, the window cursor, the window icon, the
// diamond collector and the time-bar flash.
#pragma once
#include "output.h"

inline constexpr int HINT_W = 200;
inline constexpr int HINT_H = 112;

void makeUiArt(Output& out);
