// SPDX-License-Identifier: MIT
// What the effects need from the screen that plays a level: the diamonds pay their points into
// the player's score, a flying cell is a tutorial moment, and score texts stay hidden in puzzle
// mode. The game screen implements this; the effects only hold a pointer to it, which may be null
// (menus show effects with no level running).
#pragma once
#include "effects/tutorial_step.h"

class EffectsHost {
 public:
  virtual ~EffectsHost() = default;

  // Adds points to the score of the mode being played (with its bonus-life check and label).
  virtual void addScore(int points) = 0;
  // A tutorial step happened at screen point (x, y); true when a tutorial page was shown.
  virtual bool tutorialEvent(int x, int y, TutorialStep step) = 0;
  // True while the board being played is in puzzle mode: points are not shown there.
  virtual bool isPuzzleMode() const = 0;
};
