// SPDX-License-Identifier: MIT
#include "platform/sdl2/view_scale.h"

#include <algorithm>
#include <cstdint>

// Truncating division keeps results within 0..799 and 0..599; for example, a 1600-wide view maps
// dx 1599 to 1599*800/1600 = 799. The 64-bit product keeps large windows from overflowing.
bool GameViewport::toGame(int windowX, int windowY, int& gameX, int& gameY) const {
  if (w <= 0 || h <= 0) return false;
  int dx = windowX - x, dy = windowY - y;
  if (dx < 0 || dy < 0 || dx >= w || dy >= h) return false;
  gameX = static_cast<int>(static_cast<int64_t>(dx) * 800 / w);
  gameY = static_cast<int>(static_cast<int64_t>(dy) * 600 / h);
  return true;
}

// True only when both axes have the same whole factor: 1600 x 1200 against 800 x 600 gives 2 on
// each. Requiring w > 0 and divisibility means the factor is at least 1.
bool GameViewport::wholeStep(int gameW, int gameH) const {
  return w > 0 && gameW > 0 && gameH > 0 && w % gameW == 0 && h % gameH == 0 &&
         w / gameW == h / gameH;
}

GameViewport letterbox(int windowW, int windowH, int gameW, int gameH) {
  GameViewport v;
  if (windowW <= 0 || windowH <= 0 || gameW <= 0 || gameH <= 0) {
    v.w = v.h = 0;
    return v;
  }
  // Compare windowW/gameW with windowH/gameH without rounding.
  if (static_cast<int64_t>(windowW) * gameH <= static_cast<int64_t>(windowH) * gameW) {
    v.w = windowW;
    v.h = static_cast<int>(static_cast<int64_t>(windowW) * gameH / gameW);
  } else {
    // For example, 1920 x 1080 against 800 x 600 is wider than 4:3, so h = 1080, w = 1080*800/600
    // = 1440 and x = 240.
    v.h = windowH;
    v.w = static_cast<int>(static_cast<int64_t>(windowH) * gameW / gameH);
  }
  v.x = (windowW - v.w) / 2;
  v.y = (windowH - v.h) / 2;
  return v;
}

GameViewport windowView(int windowW, int windowH, int gameW, int gameH) {
  if (windowW <= 0 || windowH <= 0 || gameW <= 0 || gameH <= 0) return letterbox(0, 0);
  // For example, 1920 x 1080 gives min(2, 1) = 1, so the picture is 800 x 600 at (560, 240).
  const int step = std::min(windowW / gameW, windowH / gameH);
  if (step < 1) return letterbox(windowW, windowH, gameW, gameH);
  GameViewport v;
  v.w = gameW * step;
  v.h = gameH * step;
  v.x = (windowW - v.w) / 2;
  v.y = (windowH - v.h) / 2;
  return v;
}

GameViewport gameView(int windowW, int windowH, bool fullScreen) {
  return fullScreen ? letterbox(windowW, windowH) : windowView(windowW, windowH);
}
