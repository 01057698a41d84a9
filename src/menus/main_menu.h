// SPDX-License-Identifier: MIT
// The main menu ("mainmenu"): the mode buttons quest, action, cube and puzzle, the dialogs options,
// scores and rules, exit, and the player's name ("name") in the profile area, where a click opens
// the players' menu (so does a button "profile" when the file has one). It fades in from black,
// drops confetti on the first visit after start-up or a game, asks a first player for a name as
// soon as it is idle, and fades to black before a mode starts. While the keyboard focus is on the
// name, a frame around the profile area marks it.
#pragma once
#include "menus/menu.h"

inline constexpr int MAIN_MENU_FADE_MS = 500;

// Ten kinds of confetti start falling over the whole screen (the main menu, a won campaign).
void throwConfetti();

// The profile area: a click strictly inside opens the players' menu.
struct ProfileArea {
  int left = 360, top = 80, right = 665, bottom = 170;
  bool contains(int px, int py) const { return px > left && px < right && py > top && py < bottom; }
};

class MainMenu final : public Menu {
 public:
  MainMenu();

  // slot 6: the menu file; the player's name becomes a tab stop, so the keyboard reaches the
  // players' menu too (Enter on it presses inside the profile area).
  void load(const char* file, const char* section) override;
  void draw(int ox, int oy, Sprite* target) override;    // slot 7: menu, effects, fade
  bool update(int ms) override;                          // slot 8
  bool keyDown(uint32_t key, uint32_t lParam) override;  // slot 9: the profile area
  int onCommand(Control* child) override;                // slot 5
  void onShow() override;                                // slot 15
  void onHide() override;                                // slot 16: nothing

  bool modeChosen() const { return puzzleChosen || actionChosen || cubeChosen; }

  bool scoresPending = false;   // open the high scores once faded in (after a won quest)
  bool confettiPending = true;  // drop confetti at the next showing
  bool puzzleChosen = false;
  bool actionChosen = false;
  bool cubeChosen = false;
  ProfileArea profileArea;

 private:
  void askFirstPlayerName();
  void drawFocusFrame(Sprite* target) const;
  void startChosenMode();
  void openDialogAtRest(const char* dialog);
};
