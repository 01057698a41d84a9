// SPDX-License-Identifier: MIT
// Scenery: six episode landscapes, the puzzle and cube pictures, the three side panels and the
// six episode medallions that fill up one jewel per level won.
#pragma once
#include <string>

#include "output.h"

inline constexpr int SCENE_W = 620;
inline constexpr int SCENE_H = 570;
inline constexpr int PANEL_W = 150;
inline constexpr int PANEL_H = 570;
inline constexpr int MEDAL_W = 180;
inline constexpr int MEDAL_H = 250;

// Where the episode pictures sit on screen (top-left), episodes 1-6.
inline constexpr int EPISODE_X[6] = {5, 6, 6, 5, 8, 16};
inline constexpr int EPISODE_Y[6] = {179, 141, 210, 158, 178, 119};
// Levels per episode.
inline constexpr int EPISODE_LEVELS[6] = {5, 6, 6, 7, 8, 8};

void makeBackgrounds(Output& out, const std::string& fontDir);
// The medallion of an episode (0-5) with `won` jewels set, with its shape as alpha.
Image medallion(int episode, int won);
