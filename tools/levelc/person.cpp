// SPDX-License-Identifier: MIT
// The person model: the moves it sees are the board's own (Simulation::lineMoves).
#include "person.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace person {
namespace {

constexpr int kStepMs = 20;

// Linear congruential step; the top 24 bits are returned because the low bits of a
// power-of-two-modulus generator repeat with short periods.
uint32_t nextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// Whether a line the board's next wave takes covers a cell with layers left (1 or 2).
bool lineCoversGoal(const Board& b) {
  for (int i : b.lineCells()) {
    const int layers = b.cells[static_cast<size_t>(i)].layers;
    if (layers == 1 || layers == 2) return true;
  }
  return false;
}

}  // namespace

QuestGame playQuest(std::span<const uint8_t> map, int level, uint32_t seed, const Player& player,
                    const BoardVelocities& velocities, int timeLimitMs) {
  QuestGame game;
  Simulation sim;
  // A map that fails to load yields a default game: not won, no moves, no time used.
  if (!sim.loadLevelBytes(map)) return game;
  // The override goes in before prepare, and timeLimitMs is read back after it, so the result
  // reports the limit the board actually starts with.
  if (timeLimitMs > 0) sim.board().timeTotal = timeLimitMs;
  sim.board().velocities = velocities;
  sim.prepare(MODE_QUEST, level, seed);
  game.timeLimitMs = sim.board().timeTotal;
  // The move picker has its own state derived from the seed, separate from the randomness the
  // board gets through prepare.
  uint32_t pick = seed * 2654435761u + 17u;
  // Thinking time becomes whole board steps, e.g. thinkMs 5000 / 20 = 250 steps; any remainder
  // below 20 ms is dropped.
  const int thinkSteps = player.thinkMs / kStepMs;
  const int firstStep = sim.stepsTaken();
  // The 5000-move cap bounds a game whose clock would otherwise never end it.
  while (!sim.ended() && game.moves < 5000) {
    for (int s = 0; s < thinkSteps && !sim.ended(); ++s) sim.step();
    if (sim.ended()) break;
    std::vector<SimMove> moves = sim.lineMoves();
    if (player.aim == Aim::Goal) {
      std::vector<SimMove> aimed = sim.lineMoves(lineCoversGoal);
      if (!aimed.empty()) moves = std::move(aimed);
    }
    if (moves.empty()) continue;  // nothing seen: look again while the clock runs
    sim.play(moves[nextRandom(pick) % moves.size()]);
    ++game.moves;
  }
  game.won = sim.won();
  // Counts only steps after prepare, e.g. 300 steps × 20 = 6000 ms.
  game.timeUsedMs = (sim.stepsTaken() - firstStep) * kStepMs;
  return game;
}

BoardVelocities gameVelocities(const std::string& gameDir) {
  BoardVelocities v;
  std::ifstream in(gameDir + "/data/common.ini");
  for (std::string line; std::getline(in, line);) {
    // Drops the carriage return left by CRLF line ends so keys and values compare cleanly.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    float value = std::strtof(line.c_str() + eq + 1, nullptr);
    // strtof gives 0 for text it cannot read, so unreadable, zero and negative values all keep the
    // board's default.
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
