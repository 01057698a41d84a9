// The 40 quest levels: shape and content rules of every map, the special of each tip level, and
// play. The move finder's move, made at a human pace (3 s to think, then the cascade), must win
// every level in at least 19 of 20 seeds within its time; random swaps must win clearly less
// often; and the time left over shrinks from episode to episode. The figures are written to
// levels_table.md in the test's working folder (docs/levels.md carries a copy).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "level_play.h"

namespace {

constexpr int kQuestLevels = 40;
constexpr int kSeeds = 20;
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
    const auto& c = m.cells[static_cast<size_t>(i)];
    if (c[0] == 0) continue;
    s.layers = s.layers || c[1] == 1 || c[1] == 2;
    s.twoLayers = s.twoLayers || c[1] == 2;
    s.score = s.score || c[1] == 3;
    s.wand = s.wand || c[1] == 4;
    s.locks = s.locks || (c[3] != MAP_CODE_TELEPORT && c[2] != 0);
    s.raduga = s.raduga || c[3] == MAP_CODE_RADUGA;
    s.teleport = s.teleport || c[3] == MAP_CODE_TELEPORT;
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
      const auto& c = m->cells[static_cast<size_t>(i)];
      if (c[0] == 0) continue;
      goal += c[1];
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
  const Rule rules[] = {{"layers", 1, &Specials::layers},     {"score cells", 3, &Specials::score},
                        {"wand cells", 4, &Specials::wand},   {"raduga", 8, &Specials::raduga},
                        {"double layers", 11, &Specials::twoLayers}, {"locks", 18, &Specials::locks},
                        {"teleports", 22, &Specials::teleport}, {"bad ploks", 33, &Specials::bad}};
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

struct LevelFigures {
  int level = 0;
  int hintWins = 0, randomWins = 0;
  int medianMoves = 0;
  int medianTimeMs = 0;
  int slowTimeMs = 0;  // the 19th fastest of the 20 games (a lost game counts as the full time)
  int timeLimitMs = 0;
  // Share of the time left by the slowest game that still has to win.
  double margin() const { return 1.0 - static_cast<double>(slowTimeMs) / timeLimitMs; }
};

int median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

TEST(QuestLevels, HintPlayerWinsEveryLevelAtHumanPaceAndRandomSwapsDoWorse) {
  SKIP_WITHOUT_MAPS();
  std::vector<LevelFigures> table;
  for (int level = 1; level <= kQuestLevels; ++level) {
    LevelFigures f;
    f.level = level;
    std::vector<int> times, moves, all;
    for (int s = 1; s <= kSeeds; ++s) {
      uint32_t seed = static_cast<uint32_t>(s) * 7919u;
      levels::QuestRun hint = levels::playQuest(level, seed, levels::Policy::Hint);
      f.timeLimitMs = hint.timeLimitMs;
      all.push_back(hint.won ? hint.timeUsedMs : hint.timeLimitMs);
      if (hint.won) {
        ++f.hintWins;
        times.push_back(hint.timeUsedMs);
        moves.push_back(hint.moves);
      }
      if (levels::playQuest(level, seed, levels::Policy::Random).won) ++f.randomWins;
    }
    f.medianTimeMs = median(times);
    f.medianMoves = median(moves);
    std::sort(all.begin(), all.end());
    f.slowTimeMs = all[static_cast<size_t>(kSeeds - 2)];
    table.push_back(f);
    EXPECT_GE(f.hintWins, 19) << "level " << level;
    EXPECT_LE(f.randomWins, f.hintWins / 2) << "level " << level;
  }
  // The margin tightens from episode to episode (episode means).
  std::array<double, 6> episodeMargin{};
  std::array<int, 6> episodeLevels{};
  for (const LevelFigures& f : table) {
    episodeMargin[static_cast<size_t>(episodeOf(f.level))] += f.margin();
    ++episodeLevels[static_cast<size_t>(episodeOf(f.level))];
  }
  for (size_t e = 0; e < 6; ++e) episodeMargin[e] /= episodeLevels[e];
  for (size_t e = 1; e < 6; ++e)
    EXPECT_LT(episodeMargin[e], episodeMargin[e - 1]) << "episode " << e + 1;

  std::ofstream out("levels_table.md");
  out << "| level | shown | time (s) | hint wins | random wins | median moves | median time (s) "
         "| 19th of 20 (s) | margin |\n|---|---|---|---|---|---|---|---|---|\n";
  for (const LevelFigures& f : table) {
    int e = episodeOf(f.level);
    char row[200];
    std::snprintf(row, sizeof row, "| %d | %d-%d | %d | %d/%d | %d/%d | %d | %.0f | %.0f | %.0f %% |\n",
                  f.level, e + 1, f.level - kEpisodeStart[static_cast<size_t>(e)] + 1,
                  f.timeLimitMs / 1000, f.hintWins, kSeeds, f.randomWins, kSeeds, f.medianMoves,
                  f.medianTimeMs / 1000.0, f.slowTimeMs / 1000.0, 100.0 * f.margin());
    out << row;
  }
  out << "\n| episode | mean margin |\n|---|---|\n";
  for (size_t e = 0; e < 6; ++e) {
    char row[64];
    std::snprintf(row, sizeof row, "| %zu | %.0f %% |\n", e + 1, 100.0 * episodeMargin[e]);
    out << row;
  }
}

// Not a check: measures how long each level takes the hint player with no time limit, over
// seeds other than those of the check. Run with --gtest_also_run_disabled_tests to tune times.
TEST(QuestLevels, DISABLED_MeasureTimes) {
  SKIP_WITHOUT_MAPS();
  auto env = [](const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : fallback;
  };
  const int first = env("PLOKS_MEASURE_FROM", 1), last = env("PLOKS_MEASURE_TO", kQuestLevels);
  const int seeds = env("PLOKS_MEASURE_SEEDS", 40);
  for (int level = first; level <= last; ++level) {
    std::vector<int> times;
    for (int s = 1; s <= seeds; ++s) {
      levels::QuestRun r = levels::playQuest(level, 100000u + static_cast<uint32_t>(s) * 104729u,
                                             levels::Policy::Hint, 3600 * 1000);
      times.push_back(r.won ? r.timeUsedMs / 1000 : 3600);
    }
    std::sort(times.begin(), times.end());
    auto at = [&](double q) { return times[static_cast<size_t>(q * (seeds - 1))]; };
    std::printf("level %d median %d p90 %d p95 %d p98 %d max %d\n", level, at(0.5), at(0.9),
                at(0.95), at(0.98), times.back());
  }
}

}  // namespace
