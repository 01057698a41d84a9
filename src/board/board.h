// SPDX-License-Identifier: MIT
// The playing field of one level: a grid of up to 140 square cells at an origin on screen, the
// ploks in them, the level's parameters and the counters the game screen reads. The board is a
// value: copying it copies the whole game state of the field (the solver relies on that); the
// seams (owner, effects, audio, art) are borrowed pointers that the copy shares.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_records.h"
#include "board/board_seams.h"
#include "board/undo_stack.h"

class Sprite;
struct BoardArt;
struct LevelMap;

// Slide and fall speeds, px/ms (the game reads them from "data\common.ini").
struct BoardVelocities {
  float plok = 0.3f;   // plok_velocity
  float dying = 0.0f;  // dying_velocity: read, not used
  float fall = 0.05f;  // fall_velocity: start speed per row to fall
};

class Board {
 public:
  Board();

  // --- seams (borrowed; null restores the silent stand-in) ---
  void setOwner(GameScreenLink* link);
  void setEffects(BoardEffects* fx);
  void setAudio(BoardAudio* sound);
  // Art used for drawing and for the size a growing plok reaches; null draws nothing.
  void setArt(const BoardArt* boardArt);
  const BoardArt* art() const { return art_; }
  GameScreenLink& owner() const { return *owner_; }

  // --- geometry and queries ---
  int cellAt(int px, int py) const;     // -1 when the point is on no cell
  bool isAdjacent(int a, int b) const;  // orthogonal neighbours
  int kindAt(int i) const;              // -1 for a hole, an empty cell or an index off the board
  bool isMovable(int i) const;          // exists, holds an unlocked plok that is not dead
  bool isReady(const Plok* p) const;    // exists, unlocked and Idle
  Plok* plokAt(int i);                  // null when cell i has no plok
  const Plok* plokAt(int i) const;
  Plok& plok(int16_t id) { return pool_[static_cast<size_t>(id)]; }
  const Plok& plok(int16_t id) const { return pool_[static_cast<size_t>(id)]; }
  int16_t firstPlok() const { return head_; }  // list walk: plok(id).next
  int plokCount() const { return liveCount_; }
  bool hasPloks() const { return head_ != NO_PLOK; }
  int rowOf(int i) const { return i / w; }
  int columnOf(int i) const { return i % w; }
  int centreX(int i) const { return cells[static_cast<size_t>(i)].x + CELL_SIZE / 2; }
  int centreY(int i) const { return cells[static_cast<size_t>(i)].y + CELL_SIZE / 2; }

  // --- plok list ---
  // Creates a plok with a random kind (the level's allowed kinds, bad ploks and specials for
  // refills) and links it at the head. Null only when the pool is exhausted (cannot happen on a
  // valid board: every plok sits in one of at most 140 cells).
  Plok* newPlok(bool initial);
  Plok* createPlok(int kind);  // a plain plok of that kind, linked at the head
  void unlinkAndDestroy(int16_t id);
  void destroyPloks();
  void placeAtCell(int i);  // centres cell i's plok on the cell
  int16_t idOf(const Plok* p) const { return static_cast<int16_t>(p - pool_.data()); }

  // --- level files ---
  // Replaces the field by a parsed map; the path is kept in levelPath.
  void applyLevelMap(const LevelMap& map, std::string_view path);
  // Reads, validates and applies a map file. False (board untouched) for an empty path, a file
  // that cannot be read or a map that does not parse.
  bool loadLevel(std::string_view path);
  bool loadLevelFromBytes(std::span<const uint8_t> bytes, std::string_view path);
  // 0, or -1 when the file could not be written (the old file is then kept).
  [[nodiscard]] int saveLevel(std::string_view path) const;
  void applyLocks();

  // --- rules ---
  void update(int dt);
  void onButton(int button, int px, int py);
  void onMouseMove(int px, int py);
  void onButtonUp(int button);
  void select(int i, bool on);
  void doSwap(int a, int b);
  bool exchange(int a, int b);  // true when refused
  void swapBack();
  bool checkMatches();
  bool matchPresent() const;
  // The cells of every line of three or more of one kind on the board now, in index order: the
  // cells a wave takes when nothing moves (line modes; locked ploks are in it, their lock is hit).
  std::vector<int> lineCells() const;
  void removeAt(int i, bool silent);
  void fall(bool animated);
  void fillEmpty();
  void settleStart();

  // --- specials ---
  void teleport(int from, int to);
  void applyRaduga(int target, int raduga);
  void useWand(int i);

  // --- undo (puzzle mode) ---
  bool pushUndo();  // false when nothing was recorded (not puzzle mode, or the stack is full)
  void dropUndo();
  void undo();
  void clearUndo() { undoStack.clear(); }

  // --- moves and the move finder ---
  // A move is "pick the plok of cell a, then click cell b" (a swap may also be dragged) when that
  // action, as the input rules play it, leaves a line of three (a 2 x 2 square in cube mode)
  // through a cell it changed: swaps, teleports and raduga ploks alike. The finder, the hint, the
  // dead-board repair, the start-of-level settling and the tools all ask this one question. It is
  // asked of the board as it will be once still: ploks that fall or grow in count where they go.
  MoveAction actionOf(int a, int b) const;
  bool isMove(int a, int b) const;
  // The first move of the finder's fixed order (swap patterns first, then teleport and raduga
  // ploks in reading order), as 1000 * a + b with a the plok to pick first; 0 when there is none.
  int findMove() const;
  bool stillBoardStep(int dt);  // true when the step ends here
  void repairDeadBoard();
  void reroll();                // new kinds for the ploks growing in
  bool refillsGrowing() const;  // some plok grows in: a reroll can change the board

  // --- keyboard and controller play (board_cursor.cpp) ---
  // A cell cursor the arrow keys move; its pick and swap are clicks at cell centres, so every
  // rule of the mouse holds. The cursor walks over holes to the next cell that exists and stops
  // at the edges; locked and empty cells can be hovered (a pick there does what a click does:
  // nothing). A mouse move puts it under the pointer and hides it; the first key shows it again
  // where it is, without acting.
  // The next existing cell from `from` in the direction (dx, dy), holes skipped; -1 at the edge.
  int cursorStep(int from, int dx, int dy) const;
  // Where a cursor appears: the picked plok, else the cell under the mouse, else the existing
  // cell nearest the middle of the board; -1 on a board without cells.
  int cursorHome() const;
  // An arrow. With a plok picked (no teleport or wand armed) it is a click on that plok's
  // neighbour, which swaps the two; the cursor follows the plok. Otherwise the cursor moves.
  // A key held down (repeated) only moves the cursor. True when the key was used.
  bool cursorArrow(int dx, int dy, bool repeated);
  // Space or Enter: a click at the cursor's cell (pick, swap with the picked neighbour, wand...).
  void cursorPress();
  // Escape: lets a picked plok go (as the right button does). False when none was picked.
  bool cursorDrop();

  // --- drawing ---
  void drawCell(Sprite& target, int i) const;
  void drawCells(Sprite& target, bool all) const;
  void drawPlok(Sprite& target, const Plok& p) const;
  void drawOverlay(Sprite& target) const;
  // The frame of border tiles around the holes and the outside of the board (drawn once per
  // level into the picture behind the board). The right and bottom lines sit where a 14 x 10
  // board ends, whatever the level's size.
  void drawBorder(Sprite& target) const;

  // --- the field (public: the game screen and the tools read and set these) ---
  int x0 = 250, y0 = 70;
  int w = MAX_BOARD_COLUMNS, h = MAX_BOARD_ROWS, count = MAX_BOARD_COLUMNS * MAX_BOARD_ROWS;
  std::array<Cell, MAX_CELLS> cells{};
  BoardMode mode = MODE_QUEST;
  int timeLeft = 60000, timeTotal = 60000;  // ms
  int goal = 0;
  std::array<int, 10> plokAllowed{};
  int badAllowed = 0;
  std::array<int, 5> bonusChance{};

  int selected = -1, hovered = -1, swapFirst = -1;
  bool swapRecorded = false;  // the swap in play pushed an undo snapshot
  bool teleportArmed = false, radugaArmed = false;
  int mouseX = -1, mouseY = -1;
  int downX = 0, downY = 0;
  bool buttonHeld = false;
  bool selectionShown = false;  // the selection frame is on screen
  int selectionCell = -1;       // the cell whose top-left the frame was placed at
  int cursor = -1;              // the keyboard cursor's cell, -1 before its first use
  bool cursorShown = false;     // the cursor frame is on screen (hidden by the mouse)

  bool moving = false;
  bool removalPending = false;
  bool dirty = false;
  bool landed = false;       // a falling plok landed this step ("fall" plays next step)
  bool layerPeeled = false;  // a layer flew off ("flycell" plays next step)
  int clock = 0;             // ms
  int idleTime = 0;          // ms still with a move available
  int removedThisWave = 0, removedThisMove = 0, waveIndex = 0;
  // Per-kind wave statistics (kinds 0..7): removals and their mean centre x + 1000 * y.
  std::array<int, ORDINARY_KINDS> waveKindCount{};
  std::array<int, ORDINARY_KINDS> waveKindMean{};
  void clearWaveStats();

  // Combo level of the chain in play: a fall and a lock hit raise it, a wand lowers it, the
  // screen's wave scoring sets it, and a still board resets it.
  int comboLevel = 0;
  // End of level: set by the rules (goal reached, puzzle emptied, bar full, time up); the screen
  // reads and clears them. Input is refused while levelFinished is set.
  bool levelFinished = false;
  bool timeUp = false;

  UndoStack undoStack;
  // A stuck puzzle's "no moves" message is on screen (the screen draws it); input is refused.
  bool noMovesShown = false;
  // The no-moves message was asked for and did not come: it is not asked for again until the
  // board moves, a move is undone or a level is loaded.
  bool noMovesMenuRefused = false;
  std::string levelPath;
  bool levelDoneSoundPlayed = false;
  // The last update found the board still with nothing pending (its still-board work ran).
  bool lastStepStill = false;
  BoardVelocities velocities;
  // Frame size a growing plok reaches, per kind (0..8 and 10); 44 without art.
  std::array<int, 11> plokFrameWidth{}, plokFrameHeight{};
  // Frame spans (ms) of each kind's normal and hint art, which time the hint blink (kinds 0..7;
  // the others never blink).
  std::array<int, ORDINARY_KINDS> normalSpan = filled(500), hintSpan = filled(750);

  // Goal of the level as the end-of-level checks see it.
  bool goalReached() const;

 private:
  void stepPlok(Plok& p, int dt);
  void idleStep(Plok& p, int dt);
  void markAnimating(Plok& p);
  bool updateCell(Cell& c);
  template <typename Hit>
  int forEachLineCell(int start, int step, int length, Hit&& hit) const;
  int lineScan(int start, int step, int length, bool silent);
  int squareScan(bool silent);
  ScoreEventType cellLayersReact(int i, bool fromMatch);
  ScoreEventType badPlokRemoved(int i);
  void hitLock(int i);
  void waveBookkeeping();
  void levelFinishedChecks();
  void armBySpecial(int i);
  bool showCursor();  // true when the cursor was hidden (the key only shows it)
  void deselect();    // lets the selected plok go and disarms its teleport or raduga
  int16_t allocPlok();
  static constexpr std::array<int, ORDINARY_KINDS> filled(int v) {
    std::array<int, ORDINARY_KINDS> a{};
    a.fill(v);
    return a;
  }
  int drawAllowedKind(int n);

  std::array<Plok, MAX_CELLS> pool_{};
  int16_t head_ = NO_PLOK;
  int liveCount_ = 0;

  GameScreenLink* owner_;
  BoardEffects* fx_;
  BoardAudio* audio_;
  const BoardArt* art_ = nullptr;
};

// The queries every scan asks of each cell, inline: the rule engine and the solvers built on it
// call them millions of times.
inline const Plok* Board::plokAt(int i) const {
  if (i < 0 || i >= count) return nullptr;
  const Cell& c = cells[static_cast<size_t>(i)];
  if (!c.exists || c.plok == NO_PLOK) return nullptr;
  return &pool_[static_cast<size_t>(c.plok)];
}
inline Plok* Board::plokAt(int i) {
  return const_cast<Plok*>(static_cast<const Board*>(this)->plokAt(i));
}
inline int Board::kindAt(int i) const {
  const Plok* p = plokAt(i);
  return p ? p->kind : KIND_NONE;
}
inline bool Board::isMovable(int i) const {
  const Plok* p = plokAt(i);
  return p && p->lock == 0 && !p->dead;
}
