// SPDX-License-Identifier: MIT
// Test fixtures: boards drawn as text, and fakes of the game screen, effects and sound that record
// what the board asks of them.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/level_file.h"

// Rows of characters, one per cell: '0'..'8' a plok of that kind, 'R' a raduga plok, 'a'..'h' a
// teleport plok of kind 0..7, '.' an empty cell, '#' a hole. `extra` (optional, same shape) gives
// layers '1'..'4' or locks 'L' (1) and 'M' (2).
inline LevelMap mapFromText(const std::vector<std::string>& rows,
                            const std::vector<std::string>& extra = {}) {
  LevelMap map;
  map.x0 = 250;
  map.y0 = 70;
  map.h = static_cast<int>(rows.size());
  map.w = static_cast<int>(rows[0].size());
  for (int k = 0; k < 8; ++k) map.plokAllowed[static_cast<size_t>(k)] = 1;
  for (int r = 0; r < map.h; ++r) {
    for (int c = 0; c < map.w; ++c) {
      MapCell& cell = map.at(r * map.w + c);
      char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (ch == '#') cell = MapCell::hole();
      else if (ch >= '0' && ch <= '8') cell = MapCell::ofKind(ch - '0');
      else if (ch == 'R') cell = MapCell::raduga();
      else if (ch >= 'a' && ch <= 'h') cell = MapCell::teleport(ch - 'a');
      else cell = MapCell::empty();
      if (!extra.empty() && cell.exists) {
        char e = extra[static_cast<size_t>(r)][static_cast<size_t>(c)];
        if (e >= '1' && e <= '4') cell.layers = e - '0';
        if (e == 'L') cell.lock = 1;
        if (e == 'M') cell.lock = 2;
      }
    }
  }
  return map;
}

// The kinds of a board as text in the same alphabet ('.' empty, '#' hole, 'R' raduga).
inline std::vector<std::string> boardText(const Board& b) {
  std::vector<std::string> rows;
  for (int r = 0; r < b.h; ++r) {
    std::string row;
    for (int c = 0; c < b.w; ++c) {
      int i = r * b.w + c;
      if (!b.cells[static_cast<size_t>(i)].exists) row += '#';
      else if (!b.plokAt(i)) row += '.';
      else if (b.kindAt(i) == KIND_RADUGA) row += 'R';
      else row += static_cast<char>('0' + b.kindAt(i));
    }
    rows.push_back(row);
  }
  return rows;
}

struct RecordingScreen : SilentGameScreen {
  std::vector<int> events;              // every queued score event
  std::vector<std::vector<int>> waves;  // events per scored wave
  std::vector<int> pending;
  bool progressFull = false, reached = false;
  bool wandArmedFlag = false;
  int wandsUsed = 0, wandsAdded = 0;
  int redrawn = 0;
  int noMovesOpened = 0;
  bool noMovesMenuMissing = false;  // the "nomovespuzzle" menu cannot be opened
  std::vector<TutorialStep> tutorialSteps;
  bool showTutorial = false;
  void queueScore(int value) override {
    events.push_back(value);
    pending.push_back(value);
  }
  void scoreWave() override {
    waves.push_back(pending);
    pending.clear();
  }
  bool progressReached() const override { return reached; }
  void fillProgress() override { progressFull = true; }
  bool wandArmed() const override { return wandArmedFlag; }
  void onWandUsed() override {
    ++wandsUsed;
    wandArmedFlag = false;
  }
  void addWand() override { ++wandsAdded; }
  bool tutorialEvent(int, int, TutorialStep step) override {
    tutorialSteps.push_back(step);
    return showTutorial;
  }
  void redrawCell(int) override { ++redrawn; }
  int timeWarnings = 0;
  void timeRunningOut() override { ++timeWarnings; }
  bool openNoMoves() override {
    ++noMovesOpened;
    return !noMovesMenuMissing;
  }
};

struct RecordingAudio : SilentAudio {
  std::vector<BoardSound> played;
  int appear = 0;
  void play(BoardSound s, int, int, int, int) override { played.push_back(s); }
  void playAppear() override { ++appear; }
  int countOf(BoardSound s) const {
    int n = 0;
    for (BoardSound p : played) n += p == s;
    return n;
  }
};

struct RecordingEffects : SilentEffects {
  std::vector<std::pair<int, int>> flyCells;  // kind, index-free: (kind, x)
  int bursts = 0, chunks = 0, rings = 0, glows = 0, flashes = 0;
  std::vector<int> chunkCounts;
  void addBurst(int, int, int) override { ++bursts; }
  void addChunks(int, int, int n) override {
    ++chunks;
    chunkCounts.push_back(n);
  }
  void flyCell(int x, int, int kind, int, int) override { flyCells.push_back({kind, x}); }
  void addRing(int, int) override { ++rings; }
  void addGlow(int, int, int) override { ++glows; }
  void flashTimeBar() override { ++flashes; }
};

// A board wired to recording fakes.
struct TestBoard {
  Board board;
  RecordingScreen screen;
  RecordingAudio audio;
  RecordingEffects fx;
  TestBoard(const std::vector<std::string>& rows, BoardMode mode = MODE_QUEST,
            const std::vector<std::string>& extra = {}) {
    board.setOwner(&screen);
    board.setAudio(&audio);
    board.setEffects(&fx);
    board.applyLevelMap(mapFromText(rows, extra), "test");
    board.mode = mode;
    board.applyLocks();
  }
  TestBoard(const TestBoard&) = delete;
  // Steps until the board is still with nothing pending (or the step limit).
  int settle(int maxSteps = 5000) {
    int s = 0;
    for (; s < maxSteps; ++s) {
      board.update(20);
      if (!board.moving && !board.removalPending && board.swapFirst == -1 &&
          !board.matchPresent() && s > 0)
        break;
    }
    return s;
  }
  void click(int i) {
    board.onMouseMove(board.centreX(i), board.centreY(i));
    board.onButton(1, board.centreX(i), board.centreY(i));
    board.onButtonUp(1);
  }
};
