// SPDX-License-Identifier: MIT
// The wave scoring rule.
#include "board/wave_score.h"

#include <algorithm>

namespace {
// The board queues each event as one int, index + EVENT_STRIDE x type, so a cell index must stay
// below 1000 or it would spill into the next type's band.
constexpr int EVENT_STRIDE = 1000;  // above every cell index
}  // namespace

// EVENT_BAD_FIRST is the only type that is not queued.
bool isQueuedScoreEvent(ScoreEventType type) { return type != EVENT_BAD_FIRST; }

int encodeScoreEvent(int index, ScoreEventType type) {
  return index + EVENT_STRIDE * static_cast<int>(type);
}

ScoreEvent decodeScoreEvent(int value) {
  // Reads the type from the band of 1000 the value falls in, checking the highest band first, then
  // subtracts that type's multiple to get the cell index back.
  const ScoreEventType t = value >= 3 * EVENT_STRIDE   ? EVENT_BAD_LATER
                           : value >= 2 * EVENT_STRIDE ? EVENT_BONUS_CELL
                           : value >= EVENT_STRIDE     ? EVENT_LAYER
                                                       : EVENT_PLAIN;
  return {value - EVENT_STRIDE * static_cast<int>(t), t};
}

// Example: 5 events at combo level 1 give 4; 15 events at level 3 give 16, capped to 10. A single
// event at level 0 gives -1, so a plain event is then worth -10.
int waveCombo(int events, int comboLevel) { return std::min(events - 2 + comboLevel, 10); }

int eventPoints(ScoreEventType type, int c) {
  switch (type) {
    case EVENT_PLAIN: return c * 10;
    case EVENT_LAYER: return (c + 5) * 10;
    case EVENT_BONUS_CELL: return 500;
    case EVENT_BAD_LATER: return 100;
    case EVENT_BAD_FIRST: return 0;
  }
  // Reached for a value outside the listed types, which scores nothing.
  return 0;
}

int bigGroupThreshold(BoardMode mode) { return mode == MODE_CUBE ? 8 : 4; }

int gemForGroup(BoardMode mode, int removed) {
  const int t = bigGroupThreshold(mode);
  if (removed < t) return GEM_NONE;
  // Example in cube mode (threshold 8): 7 removed gives no diamond, 8 a small one, 9 or more a big
  // one.
  return removed == t ? GEM_SMALL : GEM_BIG;
}

int gemPoints(int gem) {
  return gem == GEM_SMALL ? GEM_SMALL_POINTS : gem == GEM_BIG ? GEM_BIG_POINTS : 0;
}

WaveScore scoreWave(std::span<const int> events, int comboLevel, BoardMode mode,
                    float pendingProgress, const std::array<int, ORDINARY_KINDS>& kindCounts) {
  WaveScore s;
  const int n = static_cast<int>(events.size());
  // Only the action and cube modes feed the progress bar; the other modes keep pendingProgress as
  // passed in.
  const bool endless = mode == MODE_ACTION || mode == MODE_CUBE;
  s.c = waveCombo(n, comboLevel);
  s.pendingProgress = pendingProgress;
  if (endless) s.pendingProgress += static_cast<float>(n);
  // Walks the queue from the last event to the first, so the float additions happen in the same
  // order as on screen.
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    const int points = eventPoints(decodeScoreEvent(*it).type, s.c);
    if (endless) s.pendingProgress += static_cast<float>(points) * 0.1f;
    s.points += points;
  }
  // Example: a wave with c = 4 leaves level 3, so a next wave of n events gets c = n + 1.
  s.nextComboLevel = s.c - 1;
  for (size_t k = 0; k < s.gems.size(); ++k) {
    s.gems[k] = gemForGroup(mode, kindCounts[k]);
    if (s.gems[k] != GEM_NONE) ++s.bigGroups;
    if (s.gems[k] == GEM_BIG) ++s.bigGems;
  }
  return s;
}
