// SPDX-License-Identifier: MIT
// The 40 quest levels: shape and content rules of every map, the special of each tip level, and
// play by a model of a person: every level is won often by a player who takes any valid move at
// 5 s a move, and the time left shrinks from episode to episode.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "level_play.h"
#ifdef PLOKS_LEVELC
#include "person.h"
#include "processes.h"
#include "support/shipped_game.h"
#endif

namespace {

constexpr int kQuestLevels = 40;
constexpr int kSeeds = 40;      // games of the 3-second player per level
constexpr int kSlowSeeds = 60;  // games of the 5-second player per level
constexpr std::array<int, 7> kEpisodeStart = {1, 6, 12, 18, 25, 33, 41};

int episodeOf(int level) {
  int e = 0;
  while (level >= kEpisodeStart[static_cast<size_t>(e + 1)]) ++e;
  return e;
}

struct Specials {
  bool layers = false, score = false, wand = false, raduga = false, twoLayers = false,
       locks = false, teleport = false, bad = false;
};

Specials specialsOf(const LevelMap& m) {
  Specials s;
  for (int i = 0; i < m.count(); ++i) {
    const MapCell& c = m.at(i);
    if (!c.exists) continue;
    s.layers = s.layers || c.layers == 1 || c.layers == 2;
    s.twoLayers = s.twoLayers || c.layers == 2;
    s.score = s.score || c.layers == 3;
    s.wand = s.wand || c.layers == 4;
    s.locks = s.locks || c.lock != 0;
    s.raduga = s.raduga || c.plok == MapPlok::Raduga;
    s.teleport = s.teleport || c.plok == MapPlok::Teleport;
  }
  s.raduga = s.raduga || m.bonusChance[1] != 0;
  s.teleport = s.teleport || m.bonusChance[0] != 0;
  s.bad = m.plokAllowed[8] != 0;
  return s;
}

TEST(QuestLevels, EveryMapFitsTheScreenAndHasAGoalAndATime) {
  SKIP_WITHOUT_MAPS();
  for (int level = 1; level <= kQuestLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::optional<LevelMap> m = levels::loadMap("quest/level" + std::to_string(level));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->w, 14);
    EXPECT_EQ(m->h, 10);
    EXPECT_GT(m->timeSeconds, 0);
    int goal = 0, left = 1000, right = 0, top = 1000, bottom = 0;
    for (int i = 0; i < m->count(); ++i) {
      const MapCell& c = m->at(i);
      if (!c.exists) continue;
      goal += c.layers;
      int x = m->x0 + (i % m->w) * 48, y = m->y0 + (i / m->w) * 48;
      left = std::min(left, x);
      right = std::max(right, x + 48);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 48);
      // The border's right column and bottom row are drawn for a full 14 x 10 board.
      EXPECT_LT(i % m->w, m->w - 1);
      EXPECT_LT(i / m->w, m->h - 1);
    }
    EXPECT_GT(goal, 0);
    // Cells and a 48 px border on the backdrop (15..635 x 15..585), right of the episode
    // picture and above the time bar (y 535).
    EXPECT_GE(left - 48, 200);
    EXPECT_LE(right + 48, 635);
    EXPECT_GE(top - 48, 15);
    EXPECT_LE(bottom + 48, 535);
    bool kind = false;
    for (int k = 0; k < 8; ++k) kind = kind || m->plokAllowed[static_cast<size_t>(k)] != 0;
    EXPECT_TRUE(kind);
  }
}

TEST(QuestLevels, EachSpecialAppearsFirstAtItsTipLevelAndIsUsedLater) {
  SKIP_WITHOUT_MAPS();
  struct Rule {
    const char* name;
    int tipLevel;
    bool Specials::*flag;
  };
  const Rule rules[] = {{"layers", 1, &Specials::layers},
                        {"score cells", 3, &Specials::score},
                        {"wand cells", 4, &Specials::wand},
                        {"raduga", 8, &Specials::raduga},
                        {"double layers", 11, &Specials::twoLayers},
                        {"locks", 18, &Specials::locks},
                        {"teleports", 22, &Specials::teleport},
                        {"bad ploks", 33, &Specials::bad}};
  std::vector<Specials> all;
  for (int level = 1; level <= kQuestLevels; ++level) {
    std::optional<LevelMap> m = levels::loadMap("quest/level" + std::to_string(level));
    ASSERT_TRUE(m.has_value());
    all.push_back(specialsOf(*m));
  }
  for (const Rule& r : rules) {
    SCOPED_TRACE(r.name);
    int first = 0, uses = 0;
    for (int level = 1; level <= kQuestLevels; ++level) {
      if (!(all[static_cast<size_t>(level - 1)].*r.flag)) continue;
      if (first == 0) first = level;
      ++uses;
    }
    EXPECT_EQ(first, r.tipLevel);
    EXPECT_GE(uses, 2) << "used again after its first level";
  }
}

#ifdef PLOKS_LEVELC
// The campaign against a person (tools/levelc/person.h): a player who takes any move that makes a
// line, picked at random, at 5 s and at 3 s a move plus the cascades, over seeds the time setting
// did not use (the levels are played in three processes). The 5-second player must win every
// level at least three times in four (60 games a level). The campaign tightens: the time left by
// the slower games of the 3-second player (the tenth percentile of all the episode's games, 40 a
// level) never rises by 2 points or more from one episode to the next (what 40 games can tell
// apart), and the finale is tighter than each of the first four episodes.
TEST(QuestLevels, APersonWinsEveryLevelAndTheCampaignTightensToTheFinale) {
  SKIP_WITHOUT_MAPS();
  const BoardVelocities velocities = person::gameVelocities(shippedGameData().string());
  const person::Player fast{person::Aim::Any, 3000}, slow{person::Aim::Any, 5000};
  // Per level: the 5-second wins, then the 3-second games' time left in per mille.
  std::vector<std::string> results = person::runInProcesses(kQuestLevels, 3, [&](int task) {
    const int level = task + 1;
    const std::vector<uint8_t> map = levels::mapBytes("quest/level" + std::to_string(level));
    int slowWins = 0;
    std::string left;
    for (int s = 1; s <= kSlowSeeds && !map.empty(); ++s) {
      const uint32_t seed = static_cast<uint32_t>(s) * 7919u + 1u;
      slowWins += person::playQuest(map, level, seed, slow, velocities).won ? 1 : 0;
      if (s > kSeeds) continue;
      person::QuestGame g3 = person::playQuest(map, level, seed, fast, velocities);
      left +=
          " " + std::to_string(g3.timeLimitMs > 0 ? 1000LL * g3.timeLeftMs() / g3.timeLimitMs : 0);
    }
    return map.empty() ? std::string() : std::to_string(slowWins) + left;
  });
  std::array<std::vector<int>, 6> leftFast;
  for (int level = 1; level <= kQuestLevels; ++level) {
    std::istringstream in(results[static_cast<size_t>(level - 1)]);
    int slowWins = -1;
    in >> slowWins;
    EXPECT_GE(4 * slowWins, 3 * kSlowSeeds)
        << "level " << level << ": the 5-second player won " << slowWins;
    for (int perMille; in >> perMille;)
      leftFast[static_cast<size_t>(episodeOf(level))].push_back(perMille);
  }
  std::array<int, 6> low{};
  for (size_t e = 0; e < 6; ++e) {
    std::vector<int>& v = leftFast[e];
    ASSERT_FALSE(v.empty());
    std::sort(v.begin(), v.end());
    low[e] = v[v.size() / 10];
    std::printf(
        "episode %zu: 3-second player, time left by the tenth percentile %d %%, median %d %%\n",
        e + 1, low[e] / 10, v[v.size() / 2] / 10);
  }
  for (size_t e = 1; e < 6; ++e) EXPECT_LT(low[e], low[e - 1] + 20) << "episode " << e + 1;
  for (size_t e = 0; e < 4; ++e)
    EXPECT_LT(low[5], low[e]) << "the finale against episode " << e + 1;
  // The first episode leaves a beginner room; the finale is close.
  EXPECT_GT(low[0], 450);
  EXPECT_LT(low[5], 350);
}
#endif

}  // namespace
