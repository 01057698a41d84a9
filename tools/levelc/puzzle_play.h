// How forgiving a puzzle is, measured on the game's own board: every state a player can reach by
// moves that make a line is visited once (remembered by its ploks), which gives at the same time
// the shortest solution and the chance that a player who takes any valid move, picked at random,
// empties the board.
#pragma once
#include <vector>

#include "board/level_file.h"
#include "board/simulation.h"

namespace person {

struct PuzzleFigures {
  bool complete = false;      // every reachable state was visited (the state limit was not hit)
  double solveChance = 0.0;   // of a player who picks uniformly among the valid moves
  int shortest = -1;          // moves of the shortest solution; -1 when there is none
  std::vector<SimMove> solution;  // one shortest solution
  int firstMoves = 0;         // valid moves on the starting board
  int goodFirstMoves = 0;     // of them, those after which the puzzle can still be solved
  long states = 0;            // distinct boards reached
};

PuzzleFigures measurePuzzle(const LevelMap& map, long stateLimit);

}  // namespace person
