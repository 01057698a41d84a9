// SPDX-License-Identifier: MIT
// Lays the 20 border tiles around a board shape exactly as the game screen does, so the
// showcase renders show the border the player will see.
#pragma once
#include <array>
#include <functional>

struct BoardShape {
  int w = 14, h = 10;
  int x0 = 250, y0 = 70;
  std::array<bool, 140> exists{};
  bool at(int r, int c) const { return exists[static_cast<size_t>(r * w + c)]; }
};

// Calls place(tile, x, y) for every tile in drawing order.
void layBorder(const BoardShape& b, const std::function<void(int, int, int)>& place);
