// Shared helpers of the level checks: reading the compiled maps from the game folder, playing a
// quest level at a human pace with a policy, and the puzzle solver over the game's own board.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/level_file.h"
#include "board/simulation.h"

// The maps come from the level compiler, which is built with the content tools only.
#ifdef PLOKS_LEVELS_COMPILED
#define SKIP_WITHOUT_MAPS() static_cast<void>(0)
#else
#define SKIP_WITHOUT_MAPS() GTEST_SKIP() << "built without the level compiler"
#endif

namespace levels {

// The bytes of a compiled map, e.g. mapBytes("quest/level3"); empty when it is missing.
std::vector<uint8_t> mapBytes(const std::string& name);
std::optional<LevelMap> loadMap(const std::string& name);

inline constexpr int kThinkMs = 3000;  // a player's time to find and make a move

enum class Policy { Hint, Random };

struct QuestRun {
  bool won = false;
  int moves = 0;
  int timeUsedMs = 0;   // game time from the first step to the end
  int timeLimitMs = 0;
};

// Plays quest level `level` with the given seed: before every move the player thinks for 3 s of
// game time (the clock runs), then plays the move; the board's cascades take their own time.
// Hint: the move finder's move (a random legal move when it has none). Random: any two
// neighbouring cells, whether or not they make a line. timeLimitOverrideMs > 0 replaces the
// level's time (used to measure how long a level takes).
QuestRun playQuest(int level, uint32_t seed, Policy policy, int timeLimitOverrideMs = 0);

struct PuzzleSolution {
  bool solved = false;
  bool complete = true;  // false when the search limit was reached
  std::vector<SimMove> moves;
  long visited = 0;      // boards searched before the solution was found
  long deadEnds = 0;     // stuck boards met
  int firstMoves = 0;    // moves that make a line on the starting board
  double difficulty() const;
};

// Exact search over the game's board: every swap that makes a line, played through the real
// input and cascade path, depth first, remembering boards proved stuck.
PuzzleSolution solvePuzzle(const LevelMap& map, long boardLimit);

}  // namespace levels
