#include "menus/control_pictures.h"

#include "graphics/sprite.h"
#include "shell/fixed_string.h"
#include "shell/ini.h"

Sprite* loadControlPicture(const char* file, const char* section, const char* key) {
  FixedString<256> path;
  if (!path.assignWhole(iniGetString(file, section, key)) || path.empty()) return nullptr;
  return LoadSprite(path.c_str());
}
