// SPDX-License-Identifier: MIT
// A picture and/or a text of a menu (type "static"). Never a tab stop. Keys: path (the picture),
// length and period (an animation of `length` frames stacked vertically, shown over `period` ms),
// plus the common keys. A control with a phase stays hidden for `phase` ms after its menu is
// shown and sprays sparks in the step before it appears.
#pragma once
#include "menus/control.h"

class StaticControl : public Control {
 public:
  StaticControl();
  void load(const char* file, const char* section) override;  // slot 6
  void draw(int ox, int oy, Sprite* target) override;         // slot 7
  bool update(int ms) override;                               // slot 8: appearance

  // True while a phase delay hides the control.
  bool waitingToAppear() const { return phase != 0 && age < phase; }

  Sprite* image = nullptr;  // owned by the image registry
  bool stretched = false;   // the control's size differs from the picture's: drawn scaled
};

// The appearance step every picture control shares: age += ms and, in the step before the
// control appears (age in [phase - 20, phase)), ten sparks at its left edge. Returns false.
bool appearanceUpdate(Control& control, int ms);
