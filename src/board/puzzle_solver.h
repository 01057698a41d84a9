// SPDX-License-Identifier: MIT
// The puzzle solver: puzzles played on the game's own board (Simulation), with no rules of its
// own. Every state a player can reach by moves that make a line is visited once (remembered by its
// ploks), which gives at the same time the shortest solution and the chance that a player who
// takes any valid move, picked at random, empties the board. The level compiler replays a
// puzzle's solution here, the puzzle generator and the puzzle table measure with it, and the level
// tests check the shipped puzzles through it.
#pragma once
#include <span>
#include <vector>

#include "board/level_file.h"
#include "board/simulation.h"

struct PuzzleFigures {
  bool complete = false;          // every reachable state was visited (the state limit was not hit)
  double solveChance = 0.0;       // of a player who picks uniformly among the valid moves
  int shortest = -1;              // moves of the shortest solution; -1 when there is none
  std::vector<SimMove> solution;  // one shortest solution
  int firstMoves = 0;             // valid moves on the starting board
  int goodFirstMoves = 0;         // of them, those after which the puzzle can still be solved
  long states = 0;                // distinct boards reached
};

// The puzzle of a map as the puzzle mode starts it, with fast slides and falls (the same rules in
// fewer steps per move).
Simulation puzzleStart(const LevelMap& map);

// Walks every state reachable from the start, up to stateLimit distinct boards.
PuzzleFigures solvePuzzle(const LevelMap& map, long stateLimit);

// Whether the moves, played in turn, each make a line (either cell may be named first) and leave
// the board empty.
bool solutionEmpties(const LevelMap& map, std::span<const SimMove> solution);
