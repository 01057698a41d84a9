// The wave scoring rule.
#include "board/wave_score.h"

#include <algorithm>

ScoreEvent decodeScoreEvent(int value) {
  int t = value >= 3000 ? 3 : value >= 2000 ? 2 : value >= 1000 ? 1 : 0;
  return {value - 1000 * t, t};
}

int waveCombo(int events, int comboLevel) { return std::min(events - 2 + comboLevel, 10); }

int eventPoints(int type, int c) {
  switch (type) {
    case EVENT_PLAIN:
    case EVENT_LAYER: return (c + 5 * type) * 10;
    case EVENT_BONUS_CELL: return 500;
    default: return 100;
  }
}

int bigGroupThreshold(BoardMode mode) { return mode == MODE_CUBE ? 8 : 4; }

int gemForGroup(BoardMode mode, int removed) {
  const int t = bigGroupThreshold(mode);
  if (removed < t) return GEM_NONE;
  return removed == t ? GEM_SMALL : GEM_BIG;
}

int gemPoints(int gem) {
  return gem == GEM_SMALL ? GEM_SMALL_POINTS : gem == GEM_BIG ? GEM_BIG_POINTS : 0;
}

WaveScore scoreWave(std::span<const int> events, int comboLevel, BoardMode mode,
                    float pendingProgress, const std::array<int, ORDINARY_KINDS>& kindCounts) {
  WaveScore s;
  const int n = static_cast<int>(events.size());
  const bool endless = mode == MODE_ACTION || mode == MODE_CUBE;
  s.c = waveCombo(n, comboLevel);
  s.pendingProgress = pendingProgress;
  if (endless) s.pendingProgress += static_cast<float>(n);
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    const int points = eventPoints(decodeScoreEvent(*it).type, s.c);
    if (endless) s.pendingProgress += static_cast<float>(points) * 0.1f;
    s.points += points;
  }
  s.nextComboLevel = s.c - 1;
  for (size_t k = 0; k < s.gems.size(); ++k) {
    s.gems[k] = gemForGroup(mode, kindCounts[k]);
    if (s.gems[k] != GEM_NONE) ++s.bigGroups;
    if (s.gems[k] == GEM_BIG) ++s.bigGems;
  }
  return s;
}
