// SPDX-License-Identifier: MIT
#include "menus/control_pictures.h"

#include <algorithm>

#include "graphics/sprite.h"
#include "shell/fixed_string.h"
#include "shell/ini.h"

namespace {

// This pointer is null while no scope is open; each scope stores the previous value and puts it
// back when it ends, so nested scopes behave as a stack.
std::vector<Sprite*>* listing = nullptr;  // the innermost open scope's list

}  // namespace

Sprite* loadControlPicture(const char* file, const char* section, const char* key) {
  FixedString<256> path;
  // A name too long for the field makes assignWhole fail, and the result is null rather than a cut
  // name.
  if (!path.assignWhole(iniGetString(file, section, key)) || path.empty()) return nullptr;
  Sprite* picture = LoadSprite(path.c_str());
  // find keeps each picture in the list once, even when several controls or keys name it; a failed
  // load and any load made outside a scope are not listed.
  if (picture && listing && std::find(listing->begin(), listing->end(), picture) == listing->end())
    listing->push_back(picture);
  return picture;
}

PictureListScope::PictureListScope(std::vector<Sprite*>& list) : outer_(listing) {
  listing = &list;
}

PictureListScope::~PictureListScope() { listing = outer_; }
