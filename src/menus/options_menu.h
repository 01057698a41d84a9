// SPDX-License-Identifier: MIT
// The options dialog ("options") and the pause menu ("resumemenu"): sliders for the sound-effect
// and music volumes, check boxes for full screen and the drawn cursor, and ok. It slides in from
// the right over the menu beneath and slides out again on ok or Escape; the profile, help and
// high-score dialogs slide the same way and derive from it. The pause menu's "mainmenu" button
// saves the game and asks whether to leave for the main menu.
#pragma once
#include "menus/menu.h"

class SoundGroup;

// Where a sliding dialog's controls stand: moved right by `position` pixels, 650 when it opens,
// 0 at rest, 550 when it has slid out.
struct DialogSlide {
  float position = 0.0f;
  int direction = 0;  // -1 sliding in, 0 at rest, +1 sliding out
  bool arrived = false;

  void slideIn() {
    position = 650.0f;
    direction = -1;
    arrived = false;
  }
  // One step of ms milliseconds: fast at first, slower as the dialog nears its place. True when
  // the dialog has slid out and closes now (one step after it arrived).
  bool step(int ms);
  int offset() const;  // the position rounded to whole pixels
};

class OptionsMenu : public Menu {
 public:
  // slot 6: the menu file, and the "options" sound of the dialog's opening and closing.
  void load(const char* file, const char* section) override;
  // slot 7: the picture beneath, the effects, then the controls moved by the slide.
  void draw(int ox, int oy, Sprite* target) override;
  bool update(int ms) override;                          // slot 8: effects and the slide
  bool keyDown(uint32_t key, uint32_t lParam) override;  // slot 9: Escape or Pause slides out
  int onCommand(Control* child) override;                // slot 5
  void onShow() override;  // slot 15: the current settings into the controls, slide in, sound

  // Starts the slide out (ok, Escape) and plays the dialog's sound.
  void slideOut();
  void playSound();

  DialogSlide slide;
  SoundGroup* sound = nullptr;  // the "options" event; null without one
};
