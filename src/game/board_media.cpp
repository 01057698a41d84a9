// SPDX-License-Identifier: MIT
#include "game/board_media.h"

#include "board/board.h"
#include "effects/effects.h"
#include "game/game_layout.h"
#include "shell/game_files.h"
#include "shell/ini.h"
#include "sound/gsound.h"
#include "sound/sound_catalogue.h"

namespace {
}

// The manager is looked up on every call, so an effect asked for before the manager is created or
// after it is destroyed is simply not started. The same holds for each forwarder below.
void EffectManagerBoardEffects::addBurst(int x, int y, int kind) {
  if (EffectManager* m = effectManager()) m->AddBurst(x, y, kind);
}
void EffectManagerBoardEffects::addChunks(int x, int y, int count) {
  if (EffectManager* m = effectManager()) m->AddChunks(x, y, count);
}
void EffectManagerBoardEffects::flyCell(int x, int y, int kind, int bx, int by) {
  if (EffectManager* m = effectManager()) m->FlyCell(x, y, kind, bx, by);
}
void EffectManagerBoardEffects::addRing(int x, int y) {
  if (EffectManager* m = effectManager()) m->AddRing(x, y);
}
void EffectManagerBoardEffects::addGlow(int x, int y, int colour) {
  if (EffectManager* m = effectManager()) m->AddGlow(x, y, colour);
}
void EffectManagerBoardEffects::flashTimeBar() {
  // The board passes no position here, so the bar's place comes from the layout constants.
  if (EffectManager* m = effectManager()) m->FlashTimeBar(layout::TIME_BAR_X, layout::TIME_BAR_Y);
}
void EffectManagerBoardEffects::playFlyCellSound() {
  // The manager's shared flycell group plays at the fixed point (400, 100), given as both
  // coordinate pairs.
  if (EffectManager* m = effectManager()) PlaySoundGroup(m->flycell, 400, 100, 400, 100);
}

void SoundGroupBoardAudio::load() {
  // Group k is the catalogue event BOARD_SOUND_NAMES[k]. That table must list the events in
  // BoardSound's order, because play indexes groups_ by the enum's value.
  for (size_t k = 0; k < groups_.size(); ++k)
    groups_[k] = LoadSoundGroup(SOUND_INI, BOARD_SOUND_NAMES[k]);
  const char* birth = iniGetString(SOUND_INI, "birth", "name0");
  // The appear sound is one sound, not a group, made from the first file name of the "birth"
  // section. A missing or empty name leaves it null, and playAppear then does nothing.
  appear_ = (birth && *birth) ? CreateSound(birth, SoundMode::Effects) : nullptr;
}

void SoundGroupBoardAudio::play(BoardSound sound, int x, int y, int x2, int y2) {
  size_t k = static_cast<size_t>(sound);
  // A value at or past BoardSound::Count is ignored rather than indexing past the array.
  if (k < groups_.size()) PlaySoundGroup(groups_[k], x, y, x2, y2);
}

void SoundGroupBoardAudio::playAppear() {
  if (appear_) appear_->Play(false);
}

void SoundGroupBoardAudio::stopMusic() { StopCatalogueMusic(); }

// Reads plok_velocity, dying_velocity and fall_velocity from "data\\common.ini" [properties].
BoardVelocities loadBoardVelocities() {
  BoardVelocities v;
  const char* file = "data\\common.ini";
  v.plok = static_cast<float>(iniGetFloat(file, "properties", "plok_velocity"));
  v.dying = static_cast<float>(iniGetFloat(file, "properties", "dying_velocity"));
  v.fall = static_cast<float>(iniGetFloat(file, "properties", "fall_velocity"));
  // A slide that never moves would never end: without a usable speed the board keeps its own.
  if (!(v.plok > 0.0f)) v.plok = BoardVelocities{}.plok;
  // The negated tests also reject NaN. Plok must be positive while fall may be 0, and dying is
  // taken as read. A rejected value falls back to a default-constructed BoardVelocities' own.
  if (!(v.fall >= 0.0f)) v.fall = BoardVelocities{}.fall;
  return v;
}

void attachBoardMedia(Board& board, BoardMedia& media) {
  // Art and sounds are loaded before the board is handed their addresses inside media, so media
  // must stay alive for as long as the board may use them.
  loadBoardArt(media.art);
  media.audio.load();
  board.setArt(&media.art);
  board.setAudio(&media.audio);
  board.setEffects(&media.effects);
  board.velocities = loadBoardVelocities();
}
