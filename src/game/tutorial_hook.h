// SPDX-License-Identifier: MIT
// The tutorial box as the game screen drives it. The level intro, tips and tutorial screens
// provide the real box; the game screen holds it borrowed (none: no tutorial pages).
#pragma once
#include "effects/tutorial_step.h"

class Sprite;

class TutorialBox {
 public:
  virtual ~TutorialBox() = default;
  // Tutorial step `step` happened at screen point (x, y); true when its page opens now (the
  // game then pauses until the box has faded out).
  virtual bool event(int x, int y, TutorialStep step) = 0;
  // Steps the box's fade; true once it has closed.
  virtual bool update(int ms) = 0;
  // A key or a click while the page is open starts closing it.
  virtual void close() = 0;
  virtual void draw(Sprite* target) = 0;
  // Steps already shown are forgotten: for a new game (all of them) or a continued one.
  virtual void reset(bool newGame) = 0;
};
