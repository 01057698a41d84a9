// questmeasure: plays every quest level with the person model and prints how long each game
// took, for setting the level times and for the level docs (tools/levelc/quest_curve.py).
//
//   questmeasure --game build/game --seeds 200 --jobs 3 > docs/levels_measured.txt
//
// Each game runs without a time limit, so one measurement answers every limit: a game that took
// t seconds wins a level of time T with T - t left when t <= T and loses otherwise. Output: one
// line per level and player, "level L player NAME ms t1 t2 ..." (sorted). The seeds are not
// those of the level checks. The work is spread over --jobs processes (the board's random
// generator is one per process).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "person.h"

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

void measure(const std::string& game, int level, int player, int seeds, FILE* out) {
  const std::vector<uint8_t> map = person::mapBytes(game, "quest/level" + std::to_string(level));
  const BoardVelocities velocities = person::gameVelocities(game);
  std::vector<int> used;
  for (int s = 1; s <= seeds; ++s) {
    const uint32_t seed = 500009u + static_cast<uint32_t>(s) * 104729u;
    person::QuestGame g = person::playQuest(map, level, seed, kPlayers[player].player, velocities, kNoLimitMs);
    used.push_back(g.won ? g.timeUsedMs : kNoLimitMs);
  }
  std::sort(used.begin(), used.end());
  std::fprintf(out, "level %d player %s ms", level, kPlayers[player].name);
  for (int t : used) std::fprintf(out, " %d", t);
  std::fprintf(out, "\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string game;
  int seeds = 200, jobs = 3, first = 1, last = 40;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--game")) game = argv[i + 1];
    else if (!std::strcmp(argv[i], "--seeds")) seeds = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--jobs")) jobs = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--from")) first = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--to")) last = std::atoi(argv[i + 1]);
  }
  if (game.empty() || seeds < 1 || jobs < 1 || first < 1 || last < first) {
    std::fprintf(stderr, "usage: questmeasure --game DIR [--seeds N] [--jobs J] [--from L] [--to L]\n");
    return 2;
  }
  // Tasks (level, player) dealt round the jobs; each job writes its lines to its own file.
  std::vector<FILE*> parts;
  std::vector<pid_t> children;
  for (int j = 0; j < jobs; ++j) {
    FILE* part = std::tmpfile();
    if (!part) return 1;
    parts.push_back(part);
    pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
      int task = 0;
      for (int level = first; level <= last; ++level)
        for (int p = 0; p < kPlayerCount; ++p, ++task)
          if (task % jobs == j) measure(game, level, p, seeds, part);
      std::fflush(part);
      std::_Exit(0);
    }
    children.push_back(pid);
  }
  bool ok = true;
  for (pid_t pid : children) {
    int status = 0;
    ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
  }
  std::vector<std::string> lines;
  for (FILE* part : parts) {
    std::rewind(part);
    std::string line;
    for (int c; (c = std::fgetc(part)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      lines.push_back(line);
      line.clear();
    }
  }
  // In level order, players in their fixed order.
  auto key = [](const std::string& l) {
    int level = std::atoi(l.c_str() + 6);
    int p = 0;
    for (int i = 0; i < kPlayerCount; ++i)
      if (l.find(std::string(" player ") + kPlayers[i].name + " ") != std::string::npos) p = i;
    return level * 10 + p;
  };
  std::sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
  for (const std::string& l : lines) std::printf("%s\n", l.c_str());
  return ok ? 0 : 1;
}
