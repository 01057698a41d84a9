// Interface pieces: the tutorial box, the drawn cursors, the window cursor, the window icon, the
// diamond collector and the time-bar flash.
#pragma once
#include "output.h"

inline constexpr int HINT_W = 340;
inline constexpr int HINT_H = 142;

void makeUiArt(Output& out);
