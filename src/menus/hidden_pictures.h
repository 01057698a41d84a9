// SPDX-License-Identifier: MIT
// The big pictures of menus out of sight are freed and read again when their menu shows: the
// quest map's episodes, the logo and the menu backgrounds would otherwise stay in memory through
// the whole game (several MiB). A menu is out of sight when it is neither the current menu nor
// beneath it as a dialog's background. Menus never shown yet keep what they loaded in advance,
// and menus with a static layer keep theirs: other screens draw them from behind.
#pragma once
#include <vector>

class Control;
class Menu;
class Sprite;

class HiddenPictures {
 public:
  // Pictures of fewer pixels than this stay: freeing them saves little, and small ones (buttons,
  // boxes) are the ones most menus share.
  static constexpr int MIN_PIXELS = 16384;

  // Frees the big pictures of every menu (the list from `firstMenu` on) that has been shown, is
  // out of sight from `current` and has no static layer, unless a menu in sight uses them too.
  void release(const Control* firstMenu, const Menu* current);
  // Reads back the freed pictures of `menu` (before it shows).
  void restore(const Menu& menu);
  bool isFreed(const Sprite* picture) const;

 private:
  std::vector<Sprite*> freed_;
  std::vector<const Sprite*> inSight_;  // kept between calls for its room
};
