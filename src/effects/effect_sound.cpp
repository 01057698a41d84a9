// SPDX-License-Identifier: MIT
// The effects' sound groups, from the game's sound catalogue.
#include "effects/effect_art.h"
#include "shell/game_files.h"
#include "sound/sound_catalogue.h"

SoundGroup* fxLoadGroup(const char* event) {
  return LoadSoundGroup(SOUND_INI, event);
}

void fxPlay(SoundGroup* group, int x, int y, int x2, int y2) {
  PlaySoundGroup(group, x, y, x2, y2);
}
