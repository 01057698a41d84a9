// SPDX-License-Identifier: MIT
// puzzlemeasure: the figures of every shipped puzzle, played out on the game's own board
// (the puzzle solver, board/puzzle_solver.h), as the puzzle table of docs/levels.md:
//
//   puzzlemeasure --game build/game [--jobs 3] [--limit STATES]
//
// Per puzzle: its ploks and kinds, the chance that a player who takes random valid moves solves
// it, the first moves that keep it solvable, the boards a player can reach and one shortest
// solution. A move is written as the two cells swapped, a column letter and a row number counted
// from the top-left corner of the puzzle's cells.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board/puzzle_solver.h"
#include "person.h"
#include "processes.h"

namespace {

std::string cellName(const LevelMap& m, int i, int top, int left) {
  std::string name(1, static_cast<char>('A' + i % m.w - left));
  return name + std::to_string(i / m.w - top + 1);
}

std::string tableRow(const LevelMap& m, int number, long limit) {
  PuzzleFigures f = solvePuzzle(m, limit);
  int top = m.h, left = m.w, ploks = 0;
  bool kinds[16] = {};
  for (int i = 0; i < m.count(); ++i) {
    const MapCell& c = m.at(i);
    if (!c.exists) continue;
    top = std::min(top, i / m.w);
    left = std::min(left, i % m.w);
    if (c.plok == MapPlok::Kind) {
      ++ploks;
      kinds[c.kind] = true;
    }
  }
  const long kindCount = std::count(std::begin(kinds), std::end(kinds), true);
  std::string solution;
  for (const SimMove& mv : f.solution)
    solution += (solution.empty() ? "" : " ") + cellName(m, mv.a, top, left) + "-" +
                cellName(m, mv.b, top, left);
  char head[200];
  std::snprintf(head, sizeof head, "| %d | %d | %ld | %.3g %% | %d of %d | %ld%s | %d | ", number,
                ploks, kindCount, 100.0 * f.solveChance, f.goodFirstMoves, f.firstMoves, f.states,
                f.complete ? "" : "+", f.shortest);
  return head + solution + " |\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string game;
  int jobs = 3;
  long limit = 3000000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--game")) game = argv[i + 1];
    else if (!std::strcmp(argv[i], "--jobs")) jobs = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--limit")) limit = std::atol(argv[i + 1]);
  }
  if (game.empty() || jobs < 1) {
    std::fprintf(stderr, "usage: puzzlemeasure --game DIR [--jobs J] [--limit STATES]\n");
    return 2;
  }
  std::vector<LevelMap> puzzles;
  for (int n = 1;; ++n) {
    std::vector<uint8_t> bytes = person::mapBytes(game, "puzzle/puzzle" + std::to_string(n));
    std::optional<LevelMap> m = parseLevelMap(bytes);
    if (bytes.empty() || !m) break;
    puzzles.push_back(*m);
  }
  std::vector<std::string> rows = person::runInProcesses(
      static_cast<int>(puzzles.size()), jobs,
      [&](int n) { return tableRow(puzzles[static_cast<size_t>(n)], n + 1, limit); });
  std::printf(
      "| puzzle | ploks | kinds | random player solves | good first moves | boards reachable | "
      "shortest | a shortest solution |\n"
      "|---|---|---|---|---|---|---|---|\n");
  for (const std::string& r : rows) std::fputs(r.c_str(), stdout);
  return 0;
}
