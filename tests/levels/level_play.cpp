// Level check helpers.
#include "level_play.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>

namespace levels {
namespace {

constexpr int kStepMs = 20;

uint32_t nextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// Board kinds as a text key: the state the solver remembers.
std::string boardKey(const Board& b) {
  std::string key(static_cast<size_t>(b.count), ' ');
  for (int i = 0; i < b.count; ++i) key[static_cast<size_t>(i)] = static_cast<char>('A' + b.kindAt(i) + 1);
  return key;
}

// A kind with only one or two ploks left can never be matched away.
bool hopeless(const Board& b) {
  int counts[16] = {};
  for (int i = 0; i < b.count; ++i) {
    int k = b.kindAt(i);
    if (k >= 0 && k < 16) ++counts[k];
  }
  for (int n : counts)
    if (n == 1 || n == 2) return true;
  return false;
}

struct Search {
  long limit;
  std::unordered_set<std::string> stuck;
  long visited = 0, deadEnds = 0;
  bool cut = false;
  std::vector<SimMove> path;

  // Moves that make a line, each already played on its own copy.
  static std::vector<std::pair<SimMove, Simulation>> lineMoves(const Simulation& sim) {
    std::vector<std::pair<SimMove, Simulation>> out;
    for (const SimMove& m : sim.legalMoves(false)) {
      Simulation next = sim;
      SimMoveResult r = next.play(m);
      if (r.played && !r.swappedBack && r.waves > 0) out.emplace_back(m, std::move(next));
    }
    return out;
  }

  bool solve(const Simulation& sim) {
    if (sim.boardEmpty()) return true;
    if (visited >= limit) {
      cut = true;
      return false;
    }
    std::string key = boardKey(sim.board());
    if (stuck.count(key)) return false;
    ++visited;
    if (!hopeless(sim.board())) {
      auto moves = lineMoves(sim);
      if (moves.empty()) ++deadEnds;
      for (auto& [move, next] : moves) {
        path.push_back(move);
        if (solve(next)) return true;
        path.pop_back();
        if (cut) return false;
      }
    }
    stuck.insert(key);
    return false;
  }
};

}  // namespace

// The slide and fall speeds the game reads from data/common.ini, so the checks play the
// cascades at the game's pace; the board's defaults when the file is not there.
BoardVelocities gameVelocities() {
  BoardVelocities v;
  std::ifstream in(std::string(PLOKS_GAME_DIR) + "/data/common.ini");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    float value = std::strtof(line.c_str() + eq + 1, nullptr);
    if (value <= 0.0f) continue;
    if (key == "plok_velocity") v.plok = value;
    if (key == "fall_velocity") v.fall = value;
  }
  return v;
}

std::vector<uint8_t> mapBytes(const std::string& name) {
  std::ifstream in(std::string(PLOKS_GAME_DIR) + "/data/levels/" + name + ".map", std::ios::binary);
  if (!in) return {};
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<LevelMap> loadMap(const std::string& name) {
  std::vector<uint8_t> bytes = mapBytes(name);
  if (bytes.empty()) return std::nullopt;
  return parseLevelMap(bytes);
}

QuestRun playQuest(int level, uint32_t seed, Policy policy, int timeLimitOverrideMs) {
  QuestRun run;
  Simulation sim;
  if (!sim.loadLevelBytes(mapBytes("quest/level" + std::to_string(level)))) return run;
  if (timeLimitOverrideMs > 0) sim.board().timeTotal = timeLimitOverrideMs;
  sim.board().velocities = gameVelocities();
  sim.prepare(MODE_QUEST, level, seed);
  run.timeLimitMs = sim.board().timeTotal;
  uint32_t pick = seed * 2654435761u + 17u;
  const int thinkSteps = kThinkMs / kStepMs;
  int steps = 0;
  while (!sim.ended() && run.moves < 5000) {
    for (int s = 0; s < thinkSteps && !sim.ended(); ++s, ++steps) sim.step();
    if (sim.ended()) break;
    SimMove move;
    if (policy == Policy::Hint) {
      move = sim.hintMove();
      if (move.a < 0) {
        std::vector<SimMove> legal = sim.legalMoves(true);
        if (legal.empty()) break;
        move = legal[nextRandom(pick) % legal.size()];
      }
    } else {
      const Board& b = sim.board();
      int a = static_cast<int>(nextRandom(pick) % static_cast<uint32_t>(b.count));
      int dir = static_cast<int>(nextRandom(pick) % 4u);
      int n = dir == 0 ? a + 1 : dir == 1 ? a - 1 : dir == 2 ? a + b.w : a - b.w;
      move = {a, n, false};
      if (n < 0 || n >= b.count || !b.isAdjacent(a, n)) move = {a, a, false};
    }
    int before = sim.stepsTaken();
    if (move.a != move.b) sim.play(move);
    steps += sim.stepsTaken() - before;
    ++run.moves;
  }
  run.won = sim.won();
  run.timeUsedMs = steps * kStepMs;
  return run;
}

double PuzzleSolution::difficulty() const {
  return static_cast<double>(moves.size()) + 1.5 * std::log2(1.0 + static_cast<double>(visited)) +
         0.25 * static_cast<double>(deadEnds > 50 ? 50 : deadEnds);
}

PuzzleSolution solvePuzzle(const LevelMap& map, long boardLimit) {
  PuzzleSolution result;
  Simulation sim;
  sim.loadLevelMap(map);
  // Fast slides and falls: the rules are the same, the search only needs fewer steps per move.
  sim.board().velocities.plok = 48.0f;
  sim.board().velocities.fall = 48.0f;
  sim.prepare(MODE_PUZZLE, 1, 1u);
  result.firstMoves = static_cast<int>(Search::lineMoves(sim).size());
  Search search{boardLimit, {}, 0, 0, false, {}};
  result.solved = search.solve(sim);
  result.complete = !search.cut;
  result.moves = search.path;
  result.visited = search.visited;
  result.deadEnds = search.deadEnds;
  return result;
}

}  // namespace levels
