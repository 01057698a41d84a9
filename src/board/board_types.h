// SPDX-License-Identifier: MIT
// Constants shared by the board's records, rules and files: geometry, modes, kinds, specials,
// cell layers and plok states.
#pragma once
#include <cstdint>

inline constexpr int CELL_SIZE = 48;          // px, a cell is square
inline constexpr int MAX_CELLS = 140;         // storage of a board; w * h never exceeds it
inline constexpr int PLOK_SIZE = 44;          // px, a plok at rest
inline constexpr int MAX_BOARD_COLUMNS = 14;  // a new board is 14 x 10
inline constexpr int MAX_BOARD_ROWS = 10;

// Board modes, with the values level files store (3 is not used). The modes keep their short
// names (MODE_QUEST...) as values of this type.
enum class BoardMode : uint8_t { MODE_QUEST = 0, MODE_PUZZLE = 1, MODE_ACTION = 2, MODE_CUBE = 4 };
using enum BoardMode;
// Writes the stored number of a mode to any output stream (test messages, tool reports).
template <typename Stream>
Stream& operator<<(Stream& out, BoardMode mode) {
  out << static_cast<int>(mode);
  return out;
}

// Plok kinds: 0..7 ordinary, 8 bad, 10 raduga. -1 stands for "no plok here".
inline constexpr int KIND_NONE = -1;
inline constexpr int KIND_BAD = 8;
inline constexpr int KIND_RADUGA = 10;
inline constexpr int ORDINARY_KINDS = 8;
inline constexpr int PLOK_ART_KINDS = 9;  // kinds 0..8 have normal and hint art

// Plok specials.
inline constexpr int SPECIAL_NONE = 0;
inline constexpr int SPECIAL_TELEPORT = 11;
inline constexpr int SPECIAL_RADUGA = 12;

// What the player's pick of one plok and then a click on another does on a still board.
enum class MoveAction : uint8_t {
  None,      // nothing that changes the board (the pick moves, or the click is refused)
  Swap,      // an ordinary plok and its neighbour exchange places
  Teleport,  // a teleport plok and any other movable plok exchange places
  Raduga,    // a raduga plok takes the kind of its neighbour
};

// Cell layers.
inline constexpr int LAYER_PLAIN = 0;
inline constexpr int LAYER_ONE = 1;
inline constexpr int LAYER_TWO = 2;
inline constexpr int LAYER_SCORE = 3;
inline constexpr int LAYER_WAND = 4;

// Plok states (the numbers are the game's own; 4 is not used).
enum PlokState : int {
  PLOK_IDLE = 0,
  PLOK_SLIDING = 1,
  PLOK_DYING = 2,
  PLOK_FALLING = 3,
  PLOK_TELEPORT_OUT = 5,
  PLOK_APPEARING = 6,
};

// What a removal scores, as the removal itself decides. The board queues it beside its cell for
// the wave's scoring (encodeScoreEvent and decodeScoreEvent in wave_score.h, the one packing).
enum ScoreEventType : int {
  EVENT_PLAIN = 0,       // a plok removed
  EVENT_LAYER = 1,       // a cell layer peeled
  EVENT_BONUS_CELL = 2,  // a score or wand cell cleared
  EVENT_BAD_LATER = 3,   // a bad plok removed in a later wave of the move
  EVENT_BAD_FIRST = 4,   // a bad plok matched by the move itself: its cell gains a layer, no points
};

inline constexpr int DRAG_THRESHOLD = 20;   // px; a drag must go further than this
inline constexpr int HINT_IDLE_MS = 10000;  // still time before a hint blinks
inline constexpr int UNDO_DEPTH = 50;       // snapshots kept for puzzle undo
inline constexpr int MAX_REROLLS = 1000;    // dead-board repair attempts per fall
inline constexpr int APPEAR_MS = 300;       // a refill grows in over this time
// Scale of something growing in over a time s (0..1): overshoots to 115 % at 0.8, 100 % at 1.
// A refill plok grows by it over APPEAR_MS; the level intro's "go" word pops in by it too.
inline constexpr float appearScale(float s) {
  if (s <= 0.0f) return 0.0f;
  if (s <= 0.8f) return s * 1.4375f;
  if (s <= 1.0f) return 1.75f - 0.75f * s;
  return 1.0f;
}
inline constexpr float FALL_ACCELERATION = 0.0005f;  // px/ms per ms
inline constexpr float FALL_SPEED_CAP = 0.7f;        // px/ms
inline constexpr float SHRINK_SPEED = 0.1f;          // px/ms, dying and teleporting ploks
