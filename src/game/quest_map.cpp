// SPDX-License-Identifier: MIT
#include "game/quest_map.h"

#include <cstdio>
#include <string>

#include "board/board_types.h"
#include "effects/effects.h"
#include "game/game_screen.h"
#include "game/progress_file.h"
#include "graphics/sprite.h"
#include "menus/button_control.h"
#include "menus/menu_manager.h"
#include "shell/app_state.h"
#include "shell/files.h"
#include "shell/game_files.h"
#include "shell/game_random.h"
#include "shell/ini.h"
#include "sound/sound_catalogue.h"

namespace {

constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;
// choice holds an episode number, or this value for the continue button; 0 means nothing chosen.
constexpr int CONTINUE_CHOICE = 7;
// The stored quest level once the quest is won: one past its last level.
constexpr int QUEST_WON_LEVEL = QUEST_LEVELS + 1;
// An episode reveal has two phases. Sparks circle the old button for FIRST_PHASE_MS, then the new
// button fades in over SECOND_PHASE_MS.
constexpr int FIRST_PHASE_MS = 1800;
constexpr int SECOND_PHASE_MS = 800;
// The plain button fades out between these times of the first phase.
constexpr int PLAIN_FADE_START_MS = 600;
constexpr int PLAIN_FADE_MS = 800;
// The centre of an episode button's picture, from its corner; the sparks circle it.
constexpr int BUTTON_CENTRE_X = 86;
constexpr int BUTTON_CENTRE_Y = 78;
constexpr float SPARK_RADIUS = 70.0f;
constexpr float ANGLE_STEP = 0.2f;
constexpr float ANGLE_TO_INDEX = 40.743698f;  // radians to 256ths of a turn
// A button's picture includes its caption plate; the plain picture is copied without it.
constexpr int CAPTION_PLATE_HEIGHT = 50;

void readText(FixedString<256>& text, const char* key) {
  text.assign(iniGetString(LANGUAGE_INI, "game", key));
}

// A refused player name gives an empty path, which counts as no progress file.
bool progressFileExists() {
  const std::string path = ProfileFiles(PlayerName.view()).progress();
  return !path.empty() && fileExists(path.c_str());
}

// True only when quest has a snapshot path and that file exists, meaning a quest board was started
// and not finished.
bool questSnapshotExists() {
  std::string path;
  return snapshotPath(ProfileFiles(PlayerName.view()), MODE_QUEST, path) &&
         fileExists(path.c_str());
}

}  // namespace

QuestMap::QuestMap() {
  readText(restartText, "restart");
  readText(startText, "start");
  readText(newGameText, "newgame");
  readText(continueText, "continue");
}

QuestMap::~QuestMap() { releasePatches(); }

// Episodes out of range fall back to level 1; episode e reads EPISODE_FIRST_LEVEL[e - 1].
int QuestMap::firstLevelOf(int episode) {
  if (episode < 1 || episode > QUEST_EPISODES) return 1;
  return EPISODE_FIRST_LEVEL[episode - 1];
}

void QuestMap::load(const char* file, const char* section) {
  Menu::load(file, section);
  newEpisodeSound_ = LoadSoundGroup(SOUND_INI, "new_episode");
}

// The control name is built from format and episode ("episode%d" with 3 gives episode3). A missing
// child, or one that is not a button, gives null.
ButtonControl* QuestMap::button(const char* format, int episode) const {
  char controlName[32];
  std::snprintf(controlName, sizeof controlName, format, episode);
  return dynamic_cast<ButtonControl*>(findChild(controlName));
}

void QuestMap::onShow() {
  Menu::onShow();
  revealing = 0;
  previous = 0;
  noProgress = false;
  // Patch copies left by an interrupted reveal are freed before the screen is set up again.
  releasePatches();
  for (int e = 1; e <= QUEST_EPISODES; ++e)
    if (ButtonControl* b = button("episode%d", e)) b->setPromptText(restartText.view());
  auto* continueButton = dynamic_cast<ButtonControl*>(findChild("continue"));
  if (continueButton) continueButton->setText(continueText.view());
  // While ready is false, update asks for the continue dialog, unless there is no progress.
  ready = false;

  // The progress file: its fields that are present count, the others keep their defaults (a
  // short file has no highest level and counts as no progress).
  int highest = 0;
  if (progressFileExists()) {
    const ProgressRecord stored = readProfileProgress(ProfileFiles(PlayerName.view()));
    highest = stored.quest.highestLevel;
    // The game screen gets the stored quest level, so continue resumes it.
    if (GameScreen* g = gameScreen()) g->levelNumber = stored.quest.level;
    setupEpisodes(highest);
    // A won quest relabels continue as new game and sets ready, so the continue dialog is not
    // opened.
    if (highest != 0 && stored.quest.level == QUEST_WON_LEVEL) {
      if (continueButton) continueButton->setText(newGameText.view());
      ready = true;
    }
  }
  // Both no file and a file whose highest level is 0 reach here. Only episode 1 is shown, with the
  // start prompt.
  if (highest == 0) {
    noProgress = true;
    setupEpisodes(1);
    if (ButtonControl* first = button("episode%d", 1)) first->setPromptText(startText.view());
  }
  choice = 0;
  fadeTimer = 0;
}

// Every episode button but the first, and every finished mark, is hidden first. Buttons are then
// shown in order while highest passes each previous episode's last level.
void QuestMap::setupEpisodes(int highest) {
  for (int e = 1; e <= QUEST_EPISODES; ++e) {
    if (e > 1)
      if (ButtonControl* b = button("episode%d", e)) b->visible = false;
    if (ButtonControl* f = button("episode%d_f", e)) f->visible = false;
  }
  openEpisodes = 1;
  // Episode e opens once the highest level passed the last level of episode e - 1; the quest
  // won (above 40) marks the sixth finished too.
  for (int e = 2; e <= QUEST_EPISODES + 1; ++e) {
    // For episode e the bar is the level before its first level. Past the last episode it is
    // QUEST_LEVELS, so only a won quest marks the last episode finished.
    const int lastOfPrevious = e <= QUEST_EPISODES ? firstLevelOf(e) - 1 : QUEST_LEVELS;
    if (highest <= lastOfPrevious) break;
    if (e <= QUEST_EPISODES) {
      if (ButtonControl* b = button("episode%d", e)) b->visible = true;
      openEpisodes = e;
    }
    // The finished mark of e - 1 is shown even on the pass beyond the last episode, where no
    // button opens.
    if (ButtonControl* f = button("episode%d_f", e - 1)) f->visible = true;
  }
  // Standing at the first level of a new episode without a started board: "start" it.
  for (int e = 2; e <= QUEST_EPISODES; ++e)
    if (highest == firstLevelOf(e) && !questSnapshotExists())
      if (ButtonControl* b = button("episode%d", e)) b->setPromptText(startText.view());
}

int QuestMap::onCommand(Control* child) {
  if (!child) return 0;
  // Back leaves at once. An episode or continue only records the choice, and update starts the
  // game after the fade.
  if (child->name.equalsNoCase("back")) {
    if (MenuManager* m = manager()) m->showMenu("mainmenu", true);
    return 0;
  }
  int chosen = 0;
  if (child->name.equalsNoCase("continue")) chosen = CONTINUE_CHOICE;
  // An episode's button and its finished mark both choose that episode. The loop stops at the
  // first match.
  for (int e = 1; e <= QUEST_EPISODES && chosen == 0; ++e)
    if (child == button("episode%d", e) || child == button("episode%d_f", e)) chosen = e;
  if (chosen == 0) return 0;
  choice = chosen;
  StopCatalogueMusic();
  return 0;
}

bool QuestMap::update(int ms) {
  Menu::update(ms);
  EffectManager* fx = effectManager();
  if (fx) fx->Update(ms);
  // While a reveal runs on a ready screen, update does nothing else: no fade and no dialog.
  if (revealing != 0 && ready) {
    stepReveal(ms);
    return false;
  }
  if (choice != 0) {
    fadeTimer += ms;
    // startChosenGame clears choice, so this block does not run again on later updates.
    if (fadeTimer >= FADE_MS) {
      startChosenGame();
      return false;
    }
  }
  // With progress, the continue dialog is asked for on each update until ready is set. With none,
  // the screen becomes ready at once.
  if (!ready) {
    if (!noProgress) {
      if (MenuManager* m = manager()) m->openDialog("continue");
    } else {
      ready = true;
    }
  }
  return false;
}

void QuestMap::stepReveal(int ms) {
  revealTimer += ms;
  ButtonControl* fresh = button("episode%d", revealing);
  EffectManager* fx = effectManager();
  // previous marks the phase: non-zero during the sparks around the old button, 0 during the new
  // button's fade-in.
  if (previous == 0) {
    if (revealTimer > SECOND_PHASE_MS) revealing = 0;
    return;
  }
  // When the spark phase ends, the timer restarts for the fade-in and a ring bursts at the new
  // button's centre.
  if (revealTimer > FIRST_PHASE_MS) {
    revealTimer = 0;
    previous = 0;
    if (fx && fresh) fx->AddRing(fresh->x + BUTTON_CENTRE_X, fresh->y + BUTTON_CENTRE_Y);
    return;
  }
  angle += ANGLE_STEP;
  ButtonControl* old = button("episode%d", previous);
  if (!fx || !old) return;
  // The angle becomes an index into the 256-entry sine and cosine tables. The mask wraps it, so
  // after 2π radians the index restarts near 0.
  const int a = static_cast<int>(angle * ANGLE_TO_INDEX) & 255;
  const float cx = static_cast<float>(old->x + BUTTON_CENTRE_X);
  const float cy = static_cast<float>(old->y + BUTTON_CENTRE_Y);
  fx->AddSpark(static_cast<int>(cx + CosTable[a] * SPARK_RADIUS),
               static_cast<int>(cy + SinTable[a] * SPARK_RADIUS));
}

void QuestMap::startChosenGame() {
  MenuManager* m = manager();
  GameScreen* g = gameScreen();
  if (!m || !g) return;
  // choice is cleared before the menu switch, so a later update cannot start a second game.
  const int chosen = choice;
  choice = 0;
  m->showMenu("game", true);
  // An episode starts a new quest game at its first level. Continue calls startQuest unless the
  // quest is won or there is no progress; in those cases a new game starts at level 1.
  if (chosen != CONTINUE_CHOICE) g->newQuestGame(firstLevelOf(chosen));
  else if (g->levelNumber != QUEST_WON_LEVEL && !noProgress) g->startQuest(1);
  else g->newQuestGame(1);
}

void QuestMap::releasePatches() {
  // Both copies are freed and reset to empty patches, so a second release finds null sprites and
  // frees nothing.
  for (Patch* p : {&background_, &plain_}) {
    if (p->sprite) DestroyImage(p->sprite);
    *p = Patch{};
  }
}

// Episode 1 has no previous button: it skips the spark phase and goes straight to the fade-in,
// with the ring at its start.
void QuestMap::revealEpisode(int e) {
  if (e < 1 || e > QUEST_EPISODES) return;
  releasePatches();
  revealTimer = 0;
  angle = 0.0f;
  revealing = e;
  previous = e - 1;
  // The background under the new button hides it until the second phase fades it in. A missing
  // button or picture, or one of no size, leaves that copy out.
  ButtonControl* fresh = button("episode%d", e);
  auto* background = dynamic_cast<StaticControl*>(findChild("background"));
  if (fresh && fresh->width > 0 && fresh->height > 0) {
    // The copy is the part of the background picture under the new button, offset by the
    // background control's position. It is drawn over the button to hide it.
    background_ = {CreateAlphaSprite(fresh->width, fresh->height, "", 255), fresh->x, fresh->y};
    if (background_.sprite && background && background->image)
      background_.sprite->DrawPart(0, 0, fresh->width, fresh->height, background->image,
                                   fresh->x - background->x, fresh->y - background->y, OP_NORMAL,
                                   0);
  }
  ButtonControl* old = previous >= 1 ? button("episode%d", previous) : nullptr;
  if (old && old->images[0]) {
    // The plain copy is the old button's first image without its caption plate. For example, a
    // 150-high button gives a 100-high copy.
    const int w = old->width, h = old->height - CAPTION_PLATE_HEIGHT;
    if (w > 0 && h > 0) {
      plain_ = {CreateAlphaSprite(w, h, "", 255), old->x, old->y};
      if (plain_.sprite) plain_.sprite->DrawPartWithAlpha(0, 0, old->images[0], 0, 0, w, h);
    }
  }
  PlaySoundGroup(newEpisodeSound_, 1, 1, 1, 1);
  if (previous == 0)
    if (EffectManager* fx = effectManager(); fx && fresh)
      fx->AddRing(fresh->x + BUTTON_CENTRE_X, fresh->y + BUTTON_CENTRE_Y);
}

void QuestMap::draw(int ox, int oy, Sprite* target) {
  if (!target) return;
  Menu::draw(ox, oy, target);
  if (revealing != 0) {
    if (previous != 0) {
      int v = 0;
      // The plain copy fades out between 600 and 1400 ms. At 1000 ms, v is 400 * 255 / 800 = 127,
      // so it is drawn at opacity 128.
      if (revealTimer >= PLAIN_FADE_START_MS + PLAIN_FADE_MS) v = 255;
      else if (revealTimer > PLAIN_FADE_START_MS)
        v = (revealTimer - PLAIN_FADE_START_MS) * 255 / PLAIN_FADE_MS;
      if (plain_.sprite) target->DrawFaded(plain_.x, plain_.y, plain_.sprite, 255 - v, 0);
      // The background copy covers the new button at full opacity throughout the spark phase.
      if (background_.sprite)
        target->Draw(background_.x, background_.y, background_.sprite, OP_NORMAL, 0);
    } else if (background_.sprite) {
      // The cover fades in the second phase. At 400 of 800 ms, the opacity is 255 - 127 = 128.
      const int opacity = 255 - revealTimer * 255 / SECOND_PHASE_MS;
      target->DrawFaded(background_.x, background_.y, background_.sprite, opacity, 0);
    }
  }
  if (EffectManager* fx = effectManager()) fx->Draw(target);
  // Fading to black after a choice (an opacity of 0 would fill solid: nothing to cover yet).
  const int darkness = fadeTimer >= FADE_MS ? 255 : fadeTimer * 255 / FADE_MS;
  if (choice != 0 && darkness > 0)
    target->FillRect(0, 0, SCREEN_W, SCREEN_H, static_cast<uint32_t>(darkness) << 24);
}

bool QuestMap::mouseMove(uint32_t wParam, uint32_t lParam) {
  // While a reveal runs, mouse movement does not reach the controls.
  if (revealing != 0) return false;
  return Menu::mouseMove(wParam, lParam);
}
