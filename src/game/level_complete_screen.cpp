// SPDX-License-Identifier: MIT
#include "game/level_complete_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "effects/effects.h"
#include "game/game_screen.h"
#include "game/quest_map_link.h"
#include "graphics/sprite.h"
#include "menus/menu_manager.h"
#include "menus/progress_control.h"
#include "shell/app_state.h"
#include "shell/game_files.h"
#include "shell/ini.h"
#include "sound/sound_catalogue.h"

namespace {

constexpr int FLIGHT_WAIT_MS = 750;
constexpr int DIGIT_ADVANCE = 40;  // px per counted digit
constexpr int COUNT_RIGHT = 540;   // the counted number's right end
constexpr int COUNT_TOP = 310;
constexpr float WORD_GROWTH = 1.6f;                    // px/ms of the "bonus" word coming in
constexpr float WORD_SHRINK = 2.6f;                    // px/ms of the word going with the flight
constexpr float NUMBER_SHRINK = 0.27f;                 // px/ms of the flying number
// From COUNT_TOP 310 at 0.54 px/ms, the number passes FLIGHT_END_Y 590 after about 519 ms.
constexpr float FLIGHT_DX = 0.08f, FLIGHT_DY = 0.54f;  // px/ms
constexpr float FLIGHT_END_Y = 590.0f;

// Counts the digits of a non-negative number: 0 gives 1, and 2000 gives 4.
int digitCount(int n) {
  int count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

}  // namespace

// Minutes are not wrapped into hours: 3725 seconds gives "62 : 05".
void formatResultTime(char* buffer, size_t size, int seconds) {
  if (seconds < 0) seconds = 0;
  std::snprintf(buffer, size, "%d : %02d", seconds / 60, seconds % 60);
}

float slideControlsDown(float offset, int ms) {
  // The speed falls with the distance left and is capped at 35. From -1000 the slide moves 1.75
  // px/ms until it passes -207; at -3 it moves only 0.05 px/ms, and never less than 0.0005 px/ms.
  // The caller clamps the result at 0.
  const float speed = std::clamp((offset - 3.0f) * (-1.0f / 6.0f), 0.01f, 35.0f);
  return offset + static_cast<float>(ms) * speed * 0.05f;
}

LevelCompleteScreen::LevelCompleteScreen() = default;

LevelCompleteScreen::~LevelCompleteScreen() {
  DestroyImage(bonusNumber);
  DestroyImage(bonusWord);
}

void LevelCompleteScreen::load(const char* file, const char* section) {
  showSound = LoadSoundGroup(SOUND_INI, "level_complete");
  popSound = LoadSoundGroup(SOUND_INI, "levcomppop2");
  tickSound = LoadSoundGroup(SOUND_INI, "scoretick");
  Menu::load(file, section);
  // The title holds for 1500 ms and then pops out; the banner stage ends only once every letter
  // has gone.
  buildTitle("levelcomplete", 40, 300, 1500);
  DestroyImage(bonusWord);
  bonusWord = textFromLetters(iniGetString(LANGUAGE_INI, "game", "bonus"));
  for (int d = 0; d < 10; ++d) {
    char path[32];
    std::snprintf(path, sizeof path, "data\\letters\\%d.tga", d);
    digits[d] = LoadSprite(path);
  }
}

void LevelCompleteScreen::buildTitle(const char* key, int left, int centreY, int hold) {
  banner.build(iniGetString(LANGUAGE_INI, "game", key), left, centreY, hold);
}

void LevelCompleteScreen::setLabel(const char* control, const char* caption) {
  if (Control* c = findChild(control)) c->setText(caption);
}

void LevelCompleteScreen::onShow() {
  Menu::onShow();  // the controls' ages back to 0
  if (Control* mainMenu = findChild("mainmenu")) mainMenu->visible = true;
  PlaySoundGroup(showSound, 10, 10, 10, 10);
  DestroyImage(bonusNumber);
  bonusNumber = nullptr;
  stage = Stage::Banner;
  choice = Choice::None;
  leaveTimer = 0;
  wait = FLIGHT_WAIT_MS;
  // The count starts at the bonus's fixed 500, so only the time part is seen climbing.
  counted = BONUS_COUNT_FROM;
  slideOffset = -1000.0f;
  age = 0;
  bonusWordWidth = numberWidth = 0.0f;
  setLabel("name", PlayerName.c_str());
  GameScreen* g = gameScreen();
  if (!g) return;
  // The bonus is in the score from the start; the count only shows it.
  bonus = g->timeBonus();
  g->score += bonus;
  banner.reset();
  timeBar = g->timeBar();
  levelSeconds = g->levelTimeSeconds();
  // The panel is filled before the level number rises. The save after it holds the bonus, the
  // raised level and the highest quest level.
  fillPanel(*g);
  g->levelNumber += 1;
  if (g->isQuest()) g->highestQuestLevel = std::max(g->highestQuestLevel, g->levelNumber);
  // Saved at the new level; the board file goes, so the next level starts from its own file.
  g->saveLevelEnd();
  g->freshStart = true;
  StopCatalogueMusic();
  // After the last quest level there is only the way on.
  if (g->isQuest() && g->levelNumber == QUEST_LEVELS + 1)
    if (Control* mainMenu = findChild("mainmenu")) mainMenu->visible = false;
}

void LevelCompleteScreen::fillPanel(GameScreen& g) {
  char digitsText[32];
  std::snprintf(digitsText, sizeof digitsText, "%d", g.levelScore + bonus);
  setLabel("levelscore", digitsText);
  formatResultTime(digitsText, sizeof digitsText, g.elapsedSeconds());
  setLabel("time", digitsText);
  std::snprintf(digitsText, sizeof digitsText, "%d", g.bigGroups);
  setLabel("ploks", digitsText);
}

bool LevelCompleteScreen::update(int ms) {
  if (EffectManager* fx = effectManager()) fx->Update(ms);
  // Once a button is chosen, only the effects and the fade run; after RESULT_LEAVE_MS the screen
  // leaves.
  if (choice != Choice::None) {
    leaveTimer += ms;
    if (leaveTimer >= RESULT_LEAVE_MS) leave();
    return false;
  }
  switch (stage) {
    case Stage::Controls:
      if (slideOffset < 0.0f) slideOffset = std::min(slideControlsDown(slideOffset, ms), 0.0f);
      return Menu::update(ms);  // the buttons' own ages
    case Stage::Flying: stepFlight(ms); break;
    case Stage::Counting: stepCounting(ms); break;
    case Stage::Banner:
      if (banner.update(ms)) {
        stage = bonus != 0 ? Stage::Counting : Stage::Controls;
        PlaySoundGroup(popSound, 10, 10, 10, 10);
      }
      break;
  }
  age += ms;
  return false;
}

void LevelCompleteScreen::stepCounting(int ms) {
  const float wordWidth = bonusWord ? static_cast<float>(bonusWord->width) : 0.0f;
  // The count waits until the word has grown to its full width at 1.6 px/ms.
  if (bonusWordWidth < wordWidth) {
    bonusWordWidth = std::min(bonusWordWidth + WORD_GROWTH * static_cast<float>(ms), wordWidth);
    return;
  }
  if (counted < bonus) {
    // Each step adds 250 and stops at bonus. The time bar below shows the uncounted part over
    // levelSeconds x 50 and reaches 0 with the count. Example: 120 s, bonus 2000, counted 1250
    // gives 750 / 6000 = 0.125.
    counted = std::min(counted + BONUS_COUNT_STEP, bonus);
    // Ticks only on steps where age falls in the first 20 ms of each 80 ms window.
    if (age % 80 < 20) PlaySoundGroup(tickSound, 10, 10, 10, 10);
    // The time bar drains as the seconds turn into points.
    if (timeBar && levelSeconds > 0)
      timeBar->setValue(static_cast<float>(bonus - counted) /
                        static_cast<float>(levelSeconds * 50));
    return;
  }
  wait -= ms;
  if (wait <= 0) startFlight();
}

void LevelCompleteScreen::startFlight() {
  char digitsText[16];
  std::snprintf(digitsText, sizeof digitsText, "%d", bonus);
  DestroyImage(bonusNumber);
  bonusNumber = textFromLetters(digitsText);
  // counted equals bonus here, and the picture starts where the counted digits began: 2000 has
  // four digits, so left is 540 - 160 = 380, and the centre is 380 plus half the picture's width.
  const float left = static_cast<float>(COUNT_RIGHT - DIGIT_ADVANCE * digitCount(counted));
  // Without digit pictures the number is null and is not drawn, but the flight still runs to its
  // end.
  numberWidth = bonusNumber ? static_cast<float>(bonusNumber->width) : 0.0f;
  numberX = left + numberWidth / 2.0f;
  numberY = static_cast<float>(COUNT_TOP);
  stage = Stage::Flying;
}

void LevelCompleteScreen::stepFlight(int ms) {
  const float t = static_cast<float>(ms);
  bonusWordWidth = std::max(bonusWordWidth - WORD_SHRINK * t, 0.0f);
  numberWidth = std::max(numberWidth - NUMBER_SHRINK * t, 0.0f);
  numberX += FLIGHT_DX * t;
  numberY += FLIGHT_DY * t;
  if (numberY <= FLIGHT_END_Y) return;
  stage = Stage::Controls;
  // The bonus has landed: the game screen shows the new score behind the panel.
  if (GameScreen* g = gameScreen()) {
    // The bonus was already added in onShow; addScore(0) only refreshes the score label and the
    // static layer, and the game screen is then redrawn into snapshot.
    g->addScore(0);
    g->renderStaticLayer(1);
    if (snapshot) g->draw(0, 0, snapshot);
  }
}

void LevelCompleteScreen::leave() {
  const Choice chosen = choice;
  closeDialog();
  MenuManager* m = manager();
  GameScreen* g = gameScreen();
  if (chosen == Choice::MainMenu) {
    if (m) m->showMenu("mainmenu", true);
    return;
  }
  if (!g) return;
  // levelNumber is already the next level: after level 11, level 12 opens episode 3. If there is
  // no manager, or the map is not a QuestMapLink, the game goes straight to nextLevel.
  if (g->isQuest() && opensNewEpisode(g->levelNumber) && m) {
    // A new episode begins: the map shows it coming in, and the player goes on from there.
    auto* map = dynamic_cast<QuestMapLink*>(m->showMenu("questmap", false));
    if (map) {
      m->showMenu("questmap", true);
      map->setReady(true);
      map->revealEpisode(questEpisodeLevel(g->levelNumber).episode);
      return;
    }
  }
  g->nextLevel();
}

int LevelCompleteScreen::onCommand(Control* child) {
  // Clicks count only once the panel is up and before a choice is made, so a second click cannot
  // restart the leave timer.
  if (stage != Stage::Controls || choice != Choice::None || !child) return 0;
  if (child->name.equalsNoCase("next")) choice = Choice::Next;
  else if (child->name.equalsNoCase("mainmenu")) choice = Choice::MainMenu;
  else return 0;
  renderStaticLayer(1);
  leaveTimer = 0;
  return 0;
}

bool LevelCompleteScreen::mouseMove(uint32_t wParam, uint32_t lParam) {
  // Hover reaches the controls only when the slide has ended at exactly 0, which the clamp in
  // update yields.
  if (stage != Stage::Controls || slideOffset != 0.0f) return false;
  return Menu::mouseMove(wParam, lParam);
}

void LevelCompleteScreen::drawLeaving(Sprite* target) {
  // The darkness grows over RESULT_LEAVE_MS: 250 ms in gives 127.
  if (choice != Choice::None) target->Darken(0, 0, 800, 600, leaveTimer * 255 / RESULT_LEAVE_MS);
}

void LevelCompleteScreen::drawBonusWord(Sprite* target, float wordWidth) const {
  drawScaledToWidth(target, bonusWord, wordWidth, 400.0f, 280.0f);
}

void LevelCompleteScreen::drawCounted(Sprite* target) const {
  char digitsText[16];
  const int n = std::snprintf(digitsText, sizeof digitsText, "%d", counted);
  // The number is right-aligned at 540 with 40 px per digit, whatever the pictures' widths: 1250
  // puts its digits at 380, 420, 460 and 500. A digit without a picture leaves its gap.
  int left = COUNT_RIGHT - DIGIT_ADVANCE * n;
  for (int i = 0; i < n; ++i, left += DIGIT_ADVANCE) {
    Sprite* digit = digits[digitsText[i] - '0'];
    if (digit && digit->width > 0) target->Draw(left, COUNT_TOP, digit, OP_NORMAL, 0);
  }
}

void LevelCompleteScreen::draw(int, int, Sprite* target) {
  if (!target) return;
  // In the panel stage the menu is drawn shifted by slideOffset while the time bar stays in place;
  // the fade and the effects go over both.
  if (stage == Stage::Controls) {
    Menu::draw(0, static_cast<int>(std::lround(slideOffset)), target);
    if (timeBar) timeBar->draw(0, 0, target);
    drawLeaving(target);
    if (EffectManager* fx = effectManager()) fx->Draw(target);
    return;
  }
  // Before the panel, snapshot is the backdrop, and the banner is drawn in the Banner stage.
  if (snapshot) target->Draw(0, 0, snapshot, OP_NORMAL, 0);
  switch (stage) {
    case Stage::Flying:
      if (bonusNumber && bonusNumber->width > 0 && numberWidth > 0.0f) {
        const float w = numberWidth;
        const float h =
            w * static_cast<float>(bonusNumber->height) / static_cast<float>(bonusNumber->width);
        // The number shrinks towards its top-left as it flies.
        target->DrawScaled(static_cast<int>(numberX) - bonusNumber->width / 2,
                           static_cast<int>(numberY) - bonusNumber->height / 2,
                           static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)),
                           bonusNumber, 0, 0, bonusNumber->width, bonusNumber->height, OP_NORMAL,
                           0);
      }
      drawBonusWord(target, bonusWordWidth);
      if (timeBar) timeBar->draw(0, 0, target);
      break;
    case Stage::Counting:
      drawBonusWord(target, bonusWordWidth);
      if (timeBar) timeBar->draw(0, 0, target);
      drawCounted(target);
      break;
    default: banner.draw(target, 0); break;
  }
}
