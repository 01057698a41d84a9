#include "menus/hidden_pictures.h"

#include <algorithm>

#include "graphics/sprite.h"
#include "menus/menu.h"

namespace {

constexpr int MAX_DIALOG_DEPTH = 16;  // a dialog chain longer than this is a loop

bool inSight(const Menu* menu, const Menu* current) {
  const Menu* m = current;
  for (int depth = 0; m && depth < MAX_DIALOG_DEPTH; ++depth, m = m->previousMenu)
    if (m == menu) return true;
  return false;
}

bool isBig(const Sprite& picture) {
  return static_cast<long long>(picture.width) * picture.height * picture.frames >=
         HiddenPictures::MIN_PIXELS;
}

}  // namespace

void HiddenPictures::release(const std::vector<Menu*>& menus, const Menu* current) {
  inSight_.clear();
  for (const Menu* m : menus)
    if (inSight(m, current))
      inSight_.insert(inSight_.end(), m->pictures.begin(), m->pictures.end());
  for (Menu* menu : menus) {
    if (!menu->shownOnce || menu->staticLayer || inSight(menu, current)) continue;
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
