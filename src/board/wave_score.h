// SPDX-License-Identifier: MIT
// The scoring rule of one wave: what the queued removal events of a wave are worth at the current
// combo level, what the wave adds to the progress bar of the endless modes, and which kinds earned
// a diamond. Pure: the game screen and the headless player both call it and then apply the result
// their own way (texts and flying diamonds on screen; diamonds paid at once in a level check).
#pragma once
#include <array>
#include <span>

#include "board/board_types.h"

// A score event as the board queues it: cell index + 1000 x type. EVENT_BAD_FIRST scores nothing
// and is not queued.
struct ScoreEvent {
  int index = 0;  // cell
  ScoreEventType type = EVENT_PLAIN;
};
bool isQueuedScoreEvent(ScoreEventType type);
int encodeScoreEvent(int index, ScoreEventType type);
ScoreEvent decodeScoreEvent(int value);

// The combo value c of a wave of n events: n - 2 + comboLevel, at most 10 (no lower bound).
int waveCombo(int events, int comboLevel);
// Points of one event at combo value c: (c + 5t) x 10 for plain ploks and layers, 500 for a score
// or wand cell, 100 for a late bad plok.
int eventPoints(ScoreEventType type, int c);

// Diamonds for a big group of one kind in one wave.
inline constexpr int GEM_NONE = 0;
inline constexpr int GEM_SMALL = 1;  // exactly the threshold: 250 points when it lands
inline constexpr int GEM_BIG = 2;    // more: 1000 points and a collector slot
inline constexpr int GEM_SMALL_POINTS = 250;
inline constexpr int GEM_BIG_POINTS = 1000;
int bigGroupThreshold(BoardMode mode);  // 8 ploks in cube mode, 4 otherwise
int gemForGroup(BoardMode mode, int removed);
int gemPoints(int gem);

struct WaveScore {
  int c = 0;               // the wave's combo value
  int points = 0;          // the events' points (diamonds not included: they pay when they land)
  int nextComboLevel = 0;  // c - 1
  float pendingProgress = 0.0f;  // the endless modes' pending progress after the wave
  int bigGroups = 0;             // kinds that earned a diamond
  int bigGems = 0;  // of which big ones (each takes a collector slot outside puzzle mode)
  std::array<int, ORDINARY_KINDS> gems{};  // GEM_* per kind
};

// Scores one wave. events are in queue order; pendingProgress is the bar's pending amount before
// the wave (it grows by n, then by a tenth of each event's points, in the game's order, so the
// float sums stay the same as the screen's step by step). kindCounts are the board's per-kind
// removals of the wave.
WaveScore scoreWave(std::span<const int> events, int comboLevel, BoardMode mode,
                    float pendingProgress, const std::array<int, ORDINARY_KINDS>& kindCounts);
