// Loading the pictures a control's section names.
#pragma once

class Sprite;

// The picture named by `key` of the section, through the image registry; null when the key is
// empty, or when the name does not fit a file name field (a cut name could load another file).
Sprite* loadControlPicture(const char* file, const char* section, const char* key);
