// SPDX-License-Identifier: MIT
// Loading the pictures a control's section names.
#pragma once
#include <vector>

class Sprite;

// The picture named by `key` of the section, through the image registry; null when the key is
// empty, or when the name does not fit a file name field (a cut name could load another file).
// While a PictureListScope is open, the picture is also added to its list.
Sprite* loadControlPicture(const char* file, const char* section, const char* key);

// Lists, for as long as it lives, the pictures the controls load (once each): a menu keeps the
// list of its own. Scopes nest; the innermost one gets the pictures.
class PictureListScope {
 public:
  explicit PictureListScope(std::vector<Sprite*>& list);
  ~PictureListScope();
  PictureListScope(const PictureListScope&) = delete;
  PictureListScope& operator=(const PictureListScope&) = delete;

 private:
  std::vector<Sprite*>* outer_;
};
