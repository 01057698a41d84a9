// SPDX-License-Identifier: MIT
// A model of a person playing a quest level, for tuning the campaign: before every move the
// player looks at the board for a fixed time (the level clock runs), then takes one of the moves
// that make a line, picked at random (not the best one, not the hint); the cascade then plays at
// the game's speed. Everything runs on the game's own board through its input path (Simulation).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/simulation.h"

namespace person {

// The moves a person sees are Simulation::lineMoves(): those that make a line.
enum class Aim {
  Any,   // every valid move alike
  Goal,  // a valid move whose line covers a layered cell when there is one
};

struct QuestGame {
  bool won = false;
  int moves = 0;
  int timeUsedMs = 0;  // game time from the first step to the end
  int timeLimitMs = 0;
  int timeLeftMs() const { return won ? timeLimitMs - timeUsedMs : 0; }
};

struct Player {
  Aim aim = Aim::Any;
  int thinkMs = 5000;  // time to find and make a move
};

// Plays a compiled quest map. timeLimitMs > 0 replaces the level's time (to measure without one).
QuestGame playQuest(std::span<const uint8_t> map, int level, uint32_t seed, const Player& player,
                    const BoardVelocities& velocities, int timeLimitMs = 0);

// The slide and fall speeds of a game folder's data/common.ini (the board's defaults where it
// gives none), so the model plays the cascades at the game's pace.
BoardVelocities gameVelocities(const std::string& gameDir);

// The bytes of a game folder's compiled map, e.g. mapBytes(dir, "quest/level3"); empty when missing.
std::vector<uint8_t> mapBytes(const std::string& gameDir, const std::string& name);

}  // namespace person
