// SPDX-License-Identifier: MIT
// The board's pictures: cell field and layers, locks, the selection frame, the keyboard's cursor,
// the teleport overlay, the plok art per kind (normal and hint) and the 20 border tiles. Borrowed
// from the image registry; a picture that is missing stays null and draws nothing.
#pragma once
#include <array>

class Sprite;

// The keyboard's cell cursor: frames of one cell, stacked, over this many ms.
inline constexpr int CURSOR_FRAMES = 8;
inline constexpr int CURSOR_PERIOD = 1000;  // ms

struct BoardArt {
  Sprite* teleport = nullptr;       // "data\fx\teleport.tga", 6 frames over 600 ms
  Sprite* select = nullptr;         // "data\select.tga", 11 frames over 800 ms
  Sprite* cursor = nullptr;         // "data\cell_cursor.tga", CURSOR_FRAMES over CURSOR_PERIOD
  std::array<Sprite*, 2> locked{};  // lock 1, lock 2 or more
  Sprite* field = nullptr;
  std::array<Sprite*, 4> layers{};  // layer values 1..4
  std::array<Sprite*, 9> active{};  // kinds 0..8, 20 frames over 500 ms
  std::array<Sprite*, 9> help{};    // kinds 0..8, 15 frames over 750 ms
  Sprite* raduga = nullptr;         // kind 10, 20 frames over 500 ms
  std::array<Sprite*, 20> tiles{};  // the border tiles (the game screen draws the border)

  // The plok art of a kind (hint art while a hint shows); null for a kind without art.
  Sprite* plokSprite(int kind, bool hint) const;
};

// Loads every board picture through the image registry and sets up its animation.
void loadBoardArt(BoardArt& art);
