// SPDX-License-Identifier: MIT
// Exhaustive puzzle play: a depth-first walk over the states, each state's chance and distance
// computed once from its successors.
#include "board/puzzle_solver.h"

#include <string>
#include <unordered_map>

namespace {

struct Node {
  double chance = 0.0;
  int distance = -1;  // moves to an empty board; -1 when it cannot be emptied
};

std::string stateKey(const Board& b) {
  std::string key(static_cast<size_t>(b.count), ' ');
  for (int i = 0; i < b.count; ++i)
    key[static_cast<size_t>(i)] = static_cast<char>('A' + b.kindAt(i) + 1);
  return key;
}

struct Walk {
  long limit;
  bool cut = false;
  std::unordered_map<std::string, Node> seen;

  Node visit(const Simulation& sim) {
    if (sim.boardEmpty()) return {1.0, 0};
    std::string key = stateKey(sim.board());
    auto it = seen.find(key);
    if (it != seen.end()) return it->second;
    Node node;
    if (static_cast<long>(seen.size()) >= limit) {
      cut = true;
      return node;
    }
    std::vector<SimMove> moves = sim.lineMoves();
    for (const SimMove& m : moves) {
      Simulation next = sim;
      next.play(m);
      next.board().clearUndo();  // the walk never takes a move back; copies stay small
      Node n = visit(next);
      node.chance += n.chance / static_cast<double>(moves.size());
      if (n.distance >= 0 && (node.distance < 0 || n.distance + 1 < node.distance))
        node.distance = n.distance + 1;
    }
    seen.emplace(std::move(key), node);
    return node;
  }
};

}  // namespace

Simulation puzzleStart(const LevelMap& map) {
  Simulation sim;
  sim.loadLevelMap(map);
  sim.board().velocities.plok = 48.0f;
  sim.board().velocities.fall = 48.0f;
  sim.prepare(MODE_PUZZLE, 1, 1u);
  return sim;
}

PuzzleFigures solvePuzzle(const LevelMap& map, long stateLimit) {
  PuzzleFigures f;
  Walk walk{stateLimit, false, {}};
  Simulation sim = puzzleStart(map);
  Node start = walk.visit(sim);
  f.complete = !walk.cut;
  f.solveChance = start.chance;
  f.shortest = start.distance;
  f.states = static_cast<long>(walk.seen.size());
  std::vector<SimMove> first = sim.lineMoves();
  f.firstMoves = static_cast<int>(first.size());
  for (const SimMove& m : first) {
    Simulation next = sim;
    next.play(m);
    if (walk.visit(next).distance >= 0) ++f.goodFirstMoves;
  }
  // One shortest solution: at every state a move whose successor is one move closer.
  for (int left = f.shortest; left > 0; --left) {
    for (const SimMove& m : sim.lineMoves()) {
      Simulation next = sim;
      next.play(m);
      if (walk.visit(next).distance == left - 1) {
        f.solution.push_back(m);
        sim = next;
        break;
      }
    }
  }
  return f;
}

bool solutionEmpties(const LevelMap& map, std::span<const SimMove> solution) {
  Simulation sim = puzzleStart(map);
  for (const SimMove& m : solution) {
    const SimMove turned{m.b, m.a, m.drag};
    bool valid = false;
    for (const SimMove& v : sim.lineMoves()) valid = valid || v == m || v == turned;
    if (!valid) return false;
    sim.play(m);
  }
  return sim.boardEmpty();
}
