// SPDX-License-Identifier: MIT
#include "game/level_intro.h"

#include <algorithm>
#include <cstdio>

#include "board/board_types.h"
#include "effects/effects.h"
#include "game/game_screen.h"
#include "game/tip_dialog.h"
#include "graphics/sprite.h"
#include "menus/menu_manager.h"
#include "menus/progress_control.h"
#include "platform/messages.h"
#include "shell/game_files.h"
#include "shell/game_random.h"
#include "shell/ini.h"
#include "sound/sound_catalogue.h"

namespace {

constexpr int BANNER_X = 196;
constexpr int BANNER_Y = 300;
constexpr int BANNER_HOLD_MS = 1100;
// Outside the quest the label is shorter ("LEVEL 7" against "LEVEL 2-2"): moved left to stay
// centred.
constexpr int NON_QUEST_BANNER_SHIFT = 20;
constexpr int NON_QUEST_GO_SHIFT = 24;
// The picture phase: the sparks circle the picture until SPARKS_END_MS, a ring bursts, and the
// phase ends at PICTURE_END_MS.
constexpr int SPARKLE_GROW_MS = 1300;
constexpr int SPARKS_END_MS = 2300;
constexpr int PICTURE_END_MS = 2700;
constexpr float SPARKLE_START_RADIUS = 20.0f;
constexpr float SPARKLE_GROWTH = 0.06f;  // px per ms
constexpr float SPARKLE_SHRINK = 0.12f;  // px per ms
constexpr float SPARKLE_ANGLE_STEP = 0.15f;
constexpr float ANGLE_TO_INDEX = 40.743698f;  // radians to 256ths of a turn
// The bar phase starts at BAR_START_MS (after a picture, from where the picture left the timer)
// and fills the bar over one second of timer, which runs at double speed.
constexpr int BAR_START_MS = 2700;
constexpr int BAR_END_MS = 3700;
constexpr float BAR_FILL_PER_MS = 0.001f;
// "go" pops in over GO_POP_MS with its sound near the overshoot.
constexpr int GO_POP_MS = 400;
constexpr int GO_SOUND_FROM_MS = 300;
constexpr int GO_SOUND_UNTIL_MS = 321;

// The old episode picture's opacity cut (0..255) at a time of the picture phase: it fades away,
// comes back, and fades away for good, showing the new piece beneath.
int pictureFade(int t) {
  int v = 0;
  if (t < 300) v = 0;
  else if (t <= 1350) v = (t - 300) * 255 / 1050;
  else if (t <= 2250) v = (1350 - t) * 255 / 900 + 255;
  else if (t >= 2314) v = (t - 2314) * 255 / 385;
  return std::clamp(v, 0, 255);
}

}  // namespace

ReadyIntro::ReadyIntro() {
  levelWord_.assign(iniGetString(LANGUAGE_INI, "game", "level"));
  goWord_.assign(iniGetString(LANGUAGE_INI, "game", "go"));
}

ReadyIntro::~ReadyIntro() {
  if (goSprite_) DestroyImage(goSprite_);
  // The game screen may outlive this menu at shut-down: it must not keep the box.
  if (tutorial_ && hasMenuManager() && menuManager().findMenu("game") == game_ && game_)
    game_->setTutorialBox(nullptr);
}

void ReadyIntro::load(const char* file, const char* section) {
  Menu::load(file, section);
  xCenter_ = iniGetCoordinate(file, "main", "x_center");
  yCenter_ = iniGetCoordinate(file, "main", "y_center");
  timeRelax_ = iniGetInt(file, "main", "time_relax");
  framePresentSound_ = LoadSoundGroup(SOUND_INI, "new_frame_present");
  popSound_ = LoadSoundGroup(SOUND_INI, "intropop2");
  LoadSoundGroup(SOUND_INI, "intropop1");  // loaded with the others, not played
  if (!goSprite_) goSprite_ = textFromLetters(goWord_.view());
  if (!tutorial_ && (game_ = gameScreen())) {
    tutorial_ = std::make_unique<GameTutorialBox>(*game_);
    game_->setTutorialBox(tutorial_.get());
  }
}

void ReadyIntro::onShow() {
  Menu::onShow();
  timer = 0;
  goPhase = false;
  goWidth = goHeight = 0.0f;
  relaxLeft = timeRelax_;
  picturePhase = false;
  picture_ = nullptr;
  bar_ = nullptr;
  hadBarPhase_ = freshQuestStart_ = false;
  GameScreen* g = game_ ? game_ : gameScreen();
  if (!g) return;
  const int level = g->levelNumber;
  nonQuest_ = !g->isQuest();
  char label[320];
  if (nonQuest_) {
    std::snprintf(label, sizeof label, "%s %d", levelWord_.c_str(), level);
  } else {
    const EpisodeLevel e = questEpisodeLevel(level);
    std::snprintf(label, sizeof label, "%s %d-%d", levelWord_.c_str(), e.episode, e.number);
  }
  banner.build(label, BANNER_X - NON_QUEST_BANNER_SHIFT * nonQuest_, BANNER_Y, BANNER_HOLD_MS);

  picture_ = g->questPicture(pictureX_, pictureY_);
  bar_ = g->freshTimeBar();
  barDone = bar_ == nullptr;
  if (bar_) timer = BAR_START_MS;
  if (picture_) {
    picturePhase = true;
    PlaySoundGroup(framePresentSound_, 1, 1, 1, 1);
    timer = 0;
  }
  hadBarPhase_ = bar_ != nullptr;
  freshQuestStart_ = picture_ != nullptr || bar_ != nullptr;
  g->freshStart = false;
  sparkleRadius_ = SPARKLE_START_RADIUS;
  sparkleAngle_ = 0.0f;
  burstDone_ = false;
}

bool ReadyIntro::update(int ms) {
  Menu::update(ms);
  if (EffectManager* fx = effectManager()) fx->Update(ms);
  timer += ms;
  if (relaxLeft < 0 && goPhase) {
    finish();
    return false;
  }
  if (!picturePhase) {
    if (!barDone) {
      timer += ms;
      if (timer > BAR_END_MS) {
        timer = 0;
        barDone = true;
      }
    }
    if (barDone && !goPhase && banner.update(ms)) {
      goPhase = true;
      timer = 0;
    }
  } else {
    stepPicture(ms);
  }
  if (!goPhase) return false;
  if (timer > GO_POP_MS) {
    relaxLeft -= ms;
    return false;
  }
  if (timer > GO_SOUND_FROM_MS && timer < GO_SOUND_UNTIL_MS)
    PlaySoundGroup(popSound_, 10, 10, 10, 10);
  const float scale = appearScale(static_cast<float>(timer) / static_cast<float>(GO_POP_MS));
  goWidth = goSprite_ ? static_cast<float>(goSprite_->width) * scale : 0.0f;
  goHeight = goSprite_ ? static_cast<float>(goSprite_->height) * scale : 0.0f;
  return false;
}

void ReadyIntro::stepPicture(int ms) {
  const float fms = static_cast<float>(ms);
  sparkleRadius_ += timer < SPARKLE_GROW_MS ? fms * SPARKLE_GROWTH : -fms * SPARKLE_SHRINK;
  sparkleAngle_ += SPARKLE_ANGLE_STEP;
  EffectManager* fx = effectManager();
  const int cx = pictureX_ + (picture_ ? picture_->width / 2 : 0);
  const int cy = pictureY_ + (picture_ ? picture_->height / 2 : 0);
  if (timer < SPARKS_END_MS) {
    const int a = static_cast<int>(sparkleAngle_ * ANGLE_TO_INDEX) & 255;
    if (fx)
      fx->AddSpark(static_cast<int>(static_cast<float>(cx) + CosTable[a] * sparkleRadius_),
                   static_cast<int>(static_cast<float>(cy) + SinTable[a] * sparkleRadius_));
  } else if (!burstDone_) {
    burstDone_ = true;
    if (fx) fx->AddRing(cx, cy);
  }
  if (timer > PICTURE_END_MS) picturePhase = false;
}

void ReadyIntro::draw(int ox, int oy, Sprite* target) {
  if (!target) return;
  Menu::draw(ox, oy, target);
  if (!barDone && bar_) {
    bar_->setValue(
        timer <= BAR_START_MS ? 0.0f : static_cast<float>(timer - BAR_START_MS) * BAR_FILL_PER_MS);
    bar_->draw(0, 0, target);
  }
  if (picturePhase) {
    if (picture_) target->DrawFaded(pictureX_, pictureY_, picture_, 255 - pictureFade(timer), 0);
  } else if (!goPhase) {
    banner.draw(target, 0);
  } else if (goSprite_ && goWidth >= 1.0f && goHeight >= 1.0f) {
    const int w = static_cast<int>(goWidth), h = static_cast<int>(goHeight);
    const int cx = xCenter_ - NON_QUEST_GO_SHIFT * nonQuest_;
    target->DrawScaled(cx - w / 2, yCenter_ - h / 2, w, h, goSprite_, 0, 0, goSprite_->width,
                       goSprite_->height, OP_NORMAL, 0);
  }
  if (EffectManager* fx = effectManager()) fx->Draw(target);
}

bool ReadyIntro::keyDown(uint32_t key, uint32_t) {
  // Enter, Space and Escape (a controller's A and B) skip as a click does.
  const bool skip = key == VK_LBUTTON || key == VK_RETURN || key == VK_SPACE || key == VK_ESCAPE;
  if (!skip || picturePhase) return true;
  if (!goPhase) {
    // The banner is skipped: "go" pops in from its start (while the bar still fills, the bar
    // keeps its own time).
    goPhase = true;
    if (barDone) timer = 0;
    return true;
  }
  finish();
  return false;
}

void ReadyIntro::finish() {
  closeDialog();
  GameScreen* g = game_ ? game_ : gameScreen();
  if (g) showTips(*g, hadBarPhase_, freshQuestStart_);
}
