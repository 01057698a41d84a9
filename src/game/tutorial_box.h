// SPDX-License-Identifier: MIT
// The tutorial: a speech box with five lines beside the board that explains a moment of play the
// first time it happens (a move is there to be made, time runs short, a layer is peeled, a swap
// made no line). The box stands beside the board (bubble_place.h), where it hides neither a cell
// nor the time bar, and a gold ring marks the cell or the bar it talks about. While a page is
// open the game pauses; any key or click closes it (a click also plays on the board), and the box
// fades in and out over 120 ms. The lines come from the mode's tutorial file, section = the step.
#pragma once
#include "board/board_types.h"
#include "game/tutorial_hook.h"
#include "menus/control.h"
#include "shell/fixed_string.h"

class GameScreen;

inline constexpr int TUTORIAL_STEPS = 4;  // the TutorialStep values
inline constexpr int TUTORIAL_LINES = 5;
inline constexpr int TUTORIAL_FADE_MS = 120;
// The bubble's size when its picture is missing (the picture's own size otherwise).
inline constexpr int TUTORIAL_BUBBLE_W = 200;
inline constexpr int TUTORIAL_BUBBLE_H = 112;

class GameTutorialBox final : public TutorialBox {
 public:
  explicit GameTutorialBox(GameScreen& game) : game_(game) {}

  // Opens the page of `step` at (x, y) when its time has come: the failed swap on level 1 (every
  // time), the other steps once. Hides the combo text.
  bool event(int x, int y, TutorialStep step) override;
  // The fade: in while open, out once closing; true once it has faded out.
  bool update(int ms) override;
  void close() override { closing = true; }
  void draw(Sprite* target) override;
  // A new game at level 1 shows every page again; otherwise only the failed-swap page, and the
  // time page up to level 10. A page still open closes at once.
  void reset(bool newGame) override;

  // The tutorial file of a board mode: quest and action share one, cube and puzzle have theirs.
  static const char* fileForMode(BoardMode boardMode);

  bool& shown(TutorialStep step) { return done[static_cast<int>(step)]; }

  bool done[TUTORIAL_STEPS] = {};  // indexed by TutorialStep
  int x = 400, y = 300;            // the point the page explains
  ControlBox bubble;               // where the box is drawn
  ControlBox marked;               // the cell or the bar the ring goes round
  int counter = 0;                 // 0..120: the fade
  bool closing = false;
  FixedString<256> lines[TUTORIAL_LINES];

 private:
  void place();  // the bubble and the ring for (x, y)

  GameScreen& game_;
  Sprite* image_ = nullptr;  // "data\hint.tga", owned by the image registry
};
