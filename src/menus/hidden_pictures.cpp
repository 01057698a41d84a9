// SPDX-License-Identifier: MIT
#include "menus/hidden_pictures.h"

#include <algorithm>

#include "graphics/sprite.h"
#include "menus/menu.h"

namespace {

constexpr int MAX_DIALOG_DEPTH = 16;  // a dialog chain longer than this is a loop

// The menu beneath `m` (the `depth`-th of a dialog chain) as the dialog's background; null past
// the last, or where the chain is too long to be anything but a loop.
const Menu* beneath(const Menu* m, int depth) {
  return depth + 1 < MAX_DIALOG_DEPTH ? m->previousMenu : nullptr;
}

bool isInSight(const Menu* menu, const Menu* current) {
  for (int depth = 0; current; current = beneath(current, depth++))
    if (current == menu) return true;
  return false;
}

bool isBig(const Sprite& picture) {
  return static_cast<long long>(picture.width) * picture.height * picture.frames >=
         HiddenPictures::MIN_PIXELS;
}

}  // namespace

void HiddenPictures::release(const Control* firstMenu, const Menu* current) {
  inSight_.clear();
  int depth = 0;
  for (const Menu* m = current; m; m = beneath(m, depth++))
    inSight_.insert(inSight_.end(), m->pictures.begin(), m->pictures.end());
  for (const Control* c = firstMenu; c; c = c->next) {
    const auto* menu = static_cast<const Menu*>(c);
    if (!menu->shownOnce || menu->staticLayer || isInSight(menu, current)) continue;
    for (Sprite* picture : menu->pictures) {
      if (isFreed(picture) || !isBig(*picture) ||
          std::find(inSight_.begin(), inSight_.end(), picture) != inSight_.end())
        continue;
      picture->FreeImage();
      freed_.push_back(picture);
    }
  }
}

void HiddenPictures::restore(const Menu& menu) {
  for (Sprite* picture : menu.pictures) {
    auto at = std::find(freed_.begin(), freed_.end(), picture);
    if (at == freed_.end()) continue;
    freed_.erase(at);
    picture->LoadFromFile();
  }
}

bool HiddenPictures::isFreed(const Sprite* picture) const {
  return std::find(freed_.begin(), freed_.end(), picture) != freed_.end();
}
