// The person model: valid moves found with the board's own line rule on a scratch copy.
#include "person.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

namespace person {
namespace {

constexpr int kStepMs = 20;

uint32_t nextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// Swaps the ploks of two cells (no animation) on a scratch board.
void swapCells(Board& b, int a, int c) {
  std::swap(b.cells[static_cast<size_t>(a)].plok, b.cells[static_cast<size_t>(c)].plok);
}

// Whether playing `m` makes a line on the scratch board (left as it was).
bool makesLine(Board& scratch, const SimMove& m) {
  Plok* pa = scratch.plokAt(m.a);
  if (!pa) return false;
  if (pa->special == SPECIAL_RADUGA) {
    const Plok* target = scratch.plokAt(m.b);
    if (!target) return false;
    const int kind = pa->kind;
    pa->kind = target->kind;
    bool line = scratch.matchPresent();
    pa->kind = kind;
    return line;
  }
  swapCells(scratch, m.a, m.b);
  bool line = scratch.matchPresent();
  swapCells(scratch, m.a, m.b);
  return line;
}

// Whether any run of three or more of one kind covers a cell with layers left (1 or 2).
bool lineCoversGoal(const Board& b) {
  auto scan = [&](int start, int step, int length) {
    int run = 0, kind = KIND_NONE, goalInRun = 0;
    for (int k = 0; k < length; ++k) {
      const int i = start + k * step;
      const Cell& c = b.cells[static_cast<size_t>(i)];
      const int ki = c.exists ? b.kindAt(i) : KIND_NONE;
      const bool layered = c.exists && (c.layers == 1 || c.layers == 2);
      if (ki != KIND_NONE && ki == kind) {
        ++run;
        goalInRun += layered ? 1 : 0;
      } else {
        kind = ki;
        run = 1;
        goalInRun = layered ? 1 : 0;
      }
      if (run >= 3 && goalInRun > 0) return true;
    }
    return false;
  };
  for (int col = 0; col < b.w; ++col)
    if (scan(col, b.w, b.h)) return true;
  for (int row = 0; row < b.h; ++row)
    if (scan(row * b.w, 1, b.w)) return true;
  return false;
}

}  // namespace

std::vector<SimMove> validMoves(const Simulation& sim) {
  Simulation probe = sim;  // a scratch copy: the candidate moves are tried on its cells
  std::vector<SimMove> out;
  for (const SimMove& m : probe.legalMoves(true))
    if (makesLine(probe.board(), m)) out.push_back(m);
  return out;
}

std::vector<SimMove> goalMoves(const Simulation& sim, const std::vector<SimMove>& valid) {
  Simulation probe = sim;
  Board& scratch = probe.board();
  std::vector<SimMove> out;
  for (const SimMove& m : valid) {
    Plok* pa = scratch.plokAt(m.a);
    if (pa && pa->special == SPECIAL_RADUGA) {
      const int kind = pa->kind;
      pa->kind = scratch.kindAt(m.b);
      if (lineCoversGoal(scratch)) out.push_back(m);
      pa->kind = kind;
      continue;
    }
    swapCells(scratch, m.a, m.b);
    if (lineCoversGoal(scratch)) out.push_back(m);
    swapCells(scratch, m.a, m.b);
  }
  return out;
}

QuestGame playQuest(std::span<const uint8_t> map, int level, uint32_t seed, const Player& player,
                    const BoardVelocities& velocities, int timeLimitMs) {
  QuestGame game;
  Simulation sim;
  if (!sim.loadLevelBytes(map)) return game;
  if (timeLimitMs > 0) sim.board().timeTotal = timeLimitMs;
  sim.board().velocities = velocities;
  sim.prepare(MODE_QUEST, level, seed);
  game.timeLimitMs = sim.board().timeTotal;
  uint32_t pick = seed * 2654435761u + 17u;
  const int thinkSteps = player.thinkMs / kStepMs;
  const int firstStep = sim.stepsTaken();
  while (!sim.ended() && game.moves < 5000) {
    for (int s = 0; s < thinkSteps && !sim.ended(); ++s) sim.step();
    if (sim.ended()) break;
    std::vector<SimMove> moves = validMoves(sim);
    if (player.aim == Aim::Goal) {
      std::vector<SimMove> aimed = goalMoves(sim, moves);
      if (!aimed.empty()) moves = std::move(aimed);
    }
    if (moves.empty()) continue;  // nothing seen: look again while the clock runs
    sim.play(moves[nextRandom(pick) % moves.size()]);
    ++game.moves;
  }
  game.won = sim.won();
  game.timeUsedMs = (sim.stepsTaken() - firstStep) * kStepMs;
  return game;
}

BoardVelocities gameVelocities(const std::string& gameDir) {
  BoardVelocities v;
  std::ifstream in(gameDir + "/data/common.ini");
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

std::vector<uint8_t> mapBytes(const std::string& gameDir, const std::string& name) {
  std::ifstream in(gameDir + "/data/levels/" + name + ".map", std::ios::binary);
  if (!in) return {};
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace person
