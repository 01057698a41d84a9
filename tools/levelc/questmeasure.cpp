// SPDX-License-Identifier: MIT
// questmeasure: plays every quest level with the person model and prints how long each game
// took, for setting the level times and for the level docs (tools/levelc/quest_curve.py).
//
//   questmeasure --game build/game --seeds 400 --jobs 3 > /tmp/measured.txt
//
// Each game runs without a time limit, so one measurement answers every limit: a game that took
// t seconds wins a level of time T with T - t left when t <= T and loses otherwise. Output: one
// line per level and player, "level L player NAME ms t1 t2 ..." (sorted). The seeds are not
// those of the level checks.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "person.h"
#include "processes.h"

namespace {

struct PlayerSpec {
  const char* name;
  person::Player player;
};
const PlayerSpec kPlayers[] = {{"any5", {person::Aim::Any, 5000}},
                               {"any3", {person::Aim::Any, 3000}},
                               {"goal5", {person::Aim::Goal, 5000}},
                               {"goal3", {person::Aim::Goal, 3000}}};
constexpr int kPlayerCount = 4;
constexpr int kNoLimitMs = 7200 * 1000;

std::string measure(const std::string& game, int level, int player, int seeds) {
  const std::vector<uint8_t> map = person::mapBytes(game, "quest/level" + std::to_string(level));
  const BoardVelocities velocities = person::gameVelocities(game);
  std::vector<int> used;
  for (int s = 1; s <= seeds; ++s) {
    const uint32_t seed = 500009u + static_cast<uint32_t>(s) * 104729u;
    person::QuestGame g =
        person::playQuest(map, level, seed, kPlayers[player].player, velocities, kNoLimitMs);
    used.push_back(g.won ? g.timeUsedMs : kNoLimitMs);
  }
  std::sort(used.begin(), used.end());
  std::string line = "level " + std::to_string(level) + " player " + kPlayers[player].name + " ms";
  for (int t : used) line += " " + std::to_string(t);
  return line + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string game;
  int seeds = 400, jobs = 3, first = 1, last = 40;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--game")) game = argv[i + 1];
    else if (!std::strcmp(argv[i], "--seeds")) seeds = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--jobs")) jobs = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--from")) first = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--to")) last = std::atoi(argv[i + 1]);
  }
  if (game.empty() || seeds < 1 || jobs < 1 || first < 1 || last < first) {
    std::fprintf(stderr,
                 "usage: questmeasure --game DIR [--seeds N] [--jobs J] [--from L] [--to L]\n");
    return 2;
  }
  const int tasks = (last - first + 1) * kPlayerCount;
  std::vector<std::string> lines = person::runInProcesses(tasks, jobs, [&](int t) {
    return measure(game, first + t / kPlayerCount, t % kPlayerCount, seeds);
  });
  int missing = 0;
  for (const std::string& l : lines) {
    if (l.empty()) ++missing;
    std::fputs(l.c_str(), stdout);
  }
  return missing == 0 ? 0 : 1;
}
