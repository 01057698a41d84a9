// SPDX-License-Identifier: MIT
// The game screen as a menu: its controls, the step (fade-in, save and intro, play, the wait for
// the effects at the end of a level, the fade-out), drawing from the static layer, and input.
#include "game/game_screen.h"

#include <cstdio>

#include "effects/effects.h"
#include "game/game_layout.h"
#include "graphics/sprite.h"
#include "menus/checkbox_control.h"
#include "menus/help_menu.h"
#include "menus/menu_manager.h"
#include "menus/progress_control.h"
#include "menus/typed_keys.h"
#include "platform/messages.h"
#include "shell/game_files.h"
#include "sound/sound_catalogue.h"

namespace {
constexpr uint32_t KEY_ESCAPE = 27;
// The help dialog turns to the page of the mode being played.
void turnHelpPage(Menu* help, int page) {
  // A help menu of another type keeps its page.
  if (auto* pages = dynamic_cast<HelpMenu*>(help)) pages->setPage(page);
}
// setHelpPageTurner can replace this; a null turner makes onCommand open help without turning a
// page.
HelpPageTurner helpPageTurner = turnHelpPage;
}  // namespace

void setHelpPageTurner(HelpPageTurner turner) { helpPageTurner = turner; }

// Quest and any other mode give -1, and the help dialog then opens on whatever page it shows by
// itself.
int helpPageForMode(BoardMode boardMode) {
  switch (boardMode) {
    case MODE_CUBE: return 2;
    case MODE_PUZZLE: return 3;
    case MODE_ACTION: return 4;
    default: return -1;
  }
}

GameScreen* gameScreen() {
  if (!hasMenuManager()) return nullptr;
  // Null when there is no menu manager or the "game" menu is not a GameScreen.
  return dynamic_cast<GameScreen*>(menuManager().showMenu("game", false));
}

GameScreen::GameScreen() {
  board.setOwner(this);
  if (EffectManager* fx = effectManager()) fx->gameScreen = this;
  setGameLink(this);
  // Room for 64 queued events up front, so an ordinary wave adds no allocation.
  scoreQueue.reserve(64);
}

GameScreen::~GameScreen() {
  // Borrowed pointers to this screen go with it.
  if (EffectManager* fx = effectManager(); fx && fx->gameScreen == this) fx->gameScreen = nullptr;
  if (gameLink() == this) setGameLink(nullptr);
  board.setOwner(nullptr);
}

void GameScreen::destroy() {
  // The program ends: a level left running resumes where it was.
  if (!savedThisStep && mediaAttached_) saveProgress();
  Menu::destroy();
}

void GameScreen::load(const char* file, const char* section) {
  Menu::load(file, section);
  // A control missing from the menu file leaves its pointer null, and each use of these pointers
  // checks for that.
  scoreLabel_ = findChild("score");
  livesLabel_ = findChild("lifes");
  levelLabel_ = findChild("level");
  wandsLabel_ = findChild("mw");
  timeBar_ = dynamic_cast<ProgressControl*>(findChild("timebar"));
  magicButton_ = dynamic_cast<CheckboxControl*>(findChild("magic"));
  back_ = findChild("back");
  timeUpSound_ = LoadSoundGroup(SOUND_INI, "timeup");
  bonusLifeSound_ = LoadSoundGroup(SOUND_INI, "bonuslife");
  startSound_ = LoadSoundGroup(SOUND_INI, "start");
  // The board's art and sound groups are made once for the screen's whole life, not per level.
  if (!mediaAttached_) {
    attachBoardMedia(board, media_);
    comboText.load();
    collector.load();
    mediaAttached_ = true;
  }
}

void GameScreen::onShow() {
  Menu::onShow();
  showLevelLabel();
  setLabelNumber(livesLabel_, lives);
  if (EffectManager* fx = effectManager()) {
    // Drops effects left from before and points the manager back at this screen.
    fx->Clear();
    fx->gameScreen = this;
  }
  board.hovered = -1;
  releaseWandButton();
  board.timeUp = false;
  // Music stops only before the intro; coming back from a dialog after the save leaves it playing.
  if (!levelSaved) StopCatalogueMusic();
  if (!progressShown && !levelSaved && timeBar_) timeBar_->setValue(0.0f);
  renderStaticLayer(1);
}

void GameScreen::onHide() { setCursorKind(CURSOR_CUSTOM); }

// A nonzero all redraws every cell, while 0 passes false to drawCells. board.dirty is cleared even
// when there is no layer.
Sprite* GameScreen::renderStaticLayer(int all) {
  Sprite* layer = Menu::renderStaticLayer(all);
  if (layer) board.drawCells(*layer, all != 0);
  board.dirty = false;
  return layer;
}

bool GameScreen::update(int ms) {
  Menu::update(ms);  // the controls' ages and appearance
  // While a tutorial page is up, only the controls age; the board, the clocks and the saves wait
  // until the page reports it is done.
  if (tutorialShown) {
    if (!tutorialBox || tutorialBox->update(ms)) tutorialShown = false;
    return false;
  }
  if (magicButton_) magicButton_->enabled = wands != 0;
  comboText.update(ms);
  if (quitting) {
    quitTimer += ms;
    if (quitTimer > FADE_MS) quitToMainMenu();
    return false;
  }
  if (screenClock >= 0 && !started) {
    renderStaticLayer(1);
    started = true;
  }
  if (board.mode == MODE_ACTION || board.mode == MODE_CUBE) stepProgressBar();
  updateTimeBar();
  // The first positive step saves and opens the intro, then returns before screenClock moves, so
  // the next step is also positive and play begins there.
  if (!levelSaved && screenClock > 0) {
    saveProgress();
    updateTimeBar();
    renderStaticLayer(1);
    levelSaved = true;
    if (hasMenuManager()) menuManager().openDialog("readyintro");
    PlaySoundGroup(startSound_, 10, 10, 10, 10);
    return false;
  }
  EffectManager* fx = effectManager();
  if (!board.levelFinished && !board.timeUp) {
    if (screenClock > 0) {
      board.update(ms);
      if (noMovesMenu_ && board.noMovesShown) noMovesMenu_->update(ms);
      if (board.dirty) renderStaticLayer(0);
      if (fx) fx->Update(ms);
    }
  } else if (screenClock > 0 || board.timeUp) {
    endOfLevelStep(ms);
    // Returning here leaves savedThisStep as openResultMenu set it on a time-up, so destroy before
    // the next full step does not save the failed level.
    if (!board.levelFinished && !board.timeUp) return false;  // a result menu opened
  }
  savedThisStep = false;
  typedKeysAddTime(ms);
  screenClock += ms;
  return false;
}

// The level has ended: the result menu opens once the effects are over and the combo text has
// had its two seconds.
void GameScreen::endOfLevelStep(int ms) {
  EffectManager* fx = effectManager();
  // Update returns true while effects are still running; the menu waits for them and for the combo
  // text.
  const bool effectsRunning = fx && fx->Update(ms);
  if (effectsRunning || comboText.showing()) return;
  openResultMenu();
  board.levelFinished = false;
  board.timeUp = false;
  board.levelDoneSoundPlayed = false;
}

void GameScreen::openResultMenu() {
  // A level that also finished on its last tick counts as complete, not as a time-up.
  const bool timeUp = board.timeUp && !board.levelFinished;
  MenuManager* m = hasMenuManager() ? &menuManager() : nullptr;
  if (!timeUp) {
    if (board.mode == MODE_PUZZLE) {
      if (m) m->openDialog("puzzlesolved");
    } else {
      renderStaticLayer(1);
      if (m) m->openDialog("levelcomplete");
      quitting = false;
      quitTimer = 0;
    }
    return;
  }
  StopCatalogueMusic();
  savedThisStep = true;
  renderStaticLayer(1);
  // With no lives left the time-up is the end of the game.
  if (m) m->openDialog(lives > 0 ? "timeup" : "gameover");
  quitting = false;
  quitTimer = 0;
  PlaySoundGroup(timeUpSound_, 100, 100, 100, 100);
}

void GameScreen::draw(int, int, Sprite* target) {
  if (!target) return;
  // The fade-in darkens by -screenClock * 255 / FADE_MS, for example fully at -FADE_MS and about
  // half at -FADE_MS / 2; quitting darkens the other way, from 0 at quitTimer 0 up to 255 at
  // FADE_MS.
  if (screenClock < 0 || quitting) {
    if (staticLayer) target->Draw(0, 0, staticLayer, OP_NORMAL, 0);
    if (quitting) {
      if (quitTimer != 0) target->Darken(0, 0, 800, 600, quitTimer * 255 / FADE_MS);
      return;
    }
    if (episodePicture) target->Draw(episodeX, episodeY, episodePicture, OP_NORMAL, 0);
    if (!progressShown && timeBar_) timeBar_->setValue(0.0f);
    target->Darken(0, 0, 800, 600, -screenClock * 255 / FADE_MS);
    return;
  }
  if (staticLayer) target->Draw(0, 0, staticLayer, OP_NORMAL, 0);
  drawDynamic(0, 0, target);
  drawFocusRing(0, 0, target);
  EffectManager* fx = effectManager();
  // While the page is up, the combo text and the no-moves menu are not drawn, and the tutorial box
  // is drawn on top.
  if (tutorialShown) {
    if (board.mode != MODE_PUZZLE) collector.draw(target, board.mode == MODE_QUEST);
    if (fx) fx->Draw(target);
    board.drawOverlay(*target);
    if (tutorialBox) tutorialBox->draw(target);
    return;
  }
  board.drawOverlay(*target);
  if (noMovesMenu_ && board.noMovesShown) noMovesMenu_->draw(0, 0, target);
  // The episode picture lies over the board until continueFromSave clears freshStart.
  if (episodePicture && freshStart) target->Draw(episodeX, episodeY, episodePicture, OP_NORMAL, 0);
  if (board.mode != MODE_PUZZLE) collector.draw(target, board.mode == MODE_QUEST);
  if (fx) fx->Draw(target);
  comboText.draw(target);
}

bool GameScreen::keyDown(uint32_t key, uint32_t lParam) {
  if (!started) return false;
  // A button's press carries its point in lParam as two signed 16-bit halves, x in the low one.
  const int px = static_cast<int16_t>(lParam & 0xFFFF);
  const int py = static_cast<int16_t>(lParam >> 16);
  if (tutorialShown) {
    if (tutorialBox) tutorialBox->close();
    // The click that closes the page also plays: a press on the plok it points at picks it, and
    // a drag from there swaps, as without the page.
    if (key == VK_LBUTTON || key == VK_RBUTTON) board.onButton(static_cast<int>(key), px, py);
    return Menu::keyDown(key, lParam);
  }
  if (playKey(key, lParam)) return true;
  // playKey returned false for Escape: nothing was dropped or released, so the game pauses.
  if (key == KEY_ESCAPE) openPauseMenu();
  board.onButton(static_cast<int>(key), px, py);
  return Menu::keyDown(key, lParam);
}

bool GameScreen::keyUp(uint32_t key, uint32_t lParam) {
  if (!started) return false;
  board.onButtonUp(static_cast<int>(key));
  return Menu::keyUp(key, lParam);
}

bool GameScreen::mouseMove(uint32_t wParam, uint32_t lParam) {
  if (!started) return false;
  // Signed halves, so a point left of or above the window comes out negative.
  mouseX = static_cast<int16_t>(lParam & 0xFFFF);
  mouseY = static_cast<int16_t>(lParam >> 16);
  board.onMouseMove(mouseX, mouseY);
  return Menu::mouseMove(wParam, lParam);
}

int GameScreen::onCommand(Control* child) {
  if (!started || !child) return 0;
  MenuManager* m = hasMenuManager() ? &menuManager() : nullptr;
  if (child->name.equalsNoCase("menu")) {
    openPauseMenu();
  } else if (child->name.equalsNoCase("help")) {
    renderStaticLayer(1);
    Menu* help = m ? m->openDialog("helpmenu") : nullptr;
    const int page = helpPageForMode(board.mode);
    if (help && page >= 0 && helpPageTurner) helpPageTurner(help, page);
  } else if (child->name.equalsNoCase("undo")) {
    board.undo();
  } else if (child->name.equalsNoCase("reset")) {
    // The puzzle again from its file, without the fade-in and without the intro.
    levelScore = 0;
    bigGroups = 0;
    board.clock = 0;
    // Replays the puzzle from its file. A clock of 0 and levelSaved true skip the fade-in, the
    // save and the intro.
    loadLevelByNumber();
    screenClock = 0;
    levelSaved = true;
  } else if (child == magicButton_ && magicButton_) {
    // With no wands the click only unchecks the button; otherwise the checkbox's state arms or
    // disarms the wand and picks the cursor.
    if (wands < 1) {
      releaseWandButton();
    } else {
      wandIsArmed = magicButton_->checked;
      setCursorKind(wandIsArmed ? CURSOR_WAND : CURSOR_CUSTOM);
    }
  }
  return 0;
}

void GameScreen::releaseWandButton() {
  if (magicButton_) {
    magicButton_->enabled = wands != 0;
    magicButton_->checked = false;
  }
  wandIsArmed = false;
  setCursorKind(CURSOR_CUSTOM);
}

void GameScreen::setCursorKind(int kind) {
  if (hasMenuManager()) menuManager().setCursorKind(kind);
}

void GameScreen::setLabelNumber(Control* label, int n) {
  if (!label) return;
  char digits[16];
  // 16 characters hold any 32-bit int with its sign.
  std::snprintf(digits, sizeof digits, "%d", n);
  label->setText(digits);
}

void GameScreen::showLevelLabel() {
  if (!levelLabel_) return;
  char label[16];
  formatLevelLabel(label, sizeof label, board.mode, levelNumber);
  levelLabel_->setText(label);
}

void GameScreen::updateTimeBar() {
  if (!timeBar_) return;
  if (board.mode == MODE_QUEST) {
    // Quest shows the fraction of time left once the fade is over, for example 30000 of 60000 ms
    // as 0.5; the endless modes show progress over target, and puzzle leaves the bar alone.
    if (screenClock > 0 && board.timeTotal > 0)
      timeBar_->setValue(static_cast<float>(board.timeLeft) / static_cast<float>(board.timeTotal));
  } else if (board.mode == MODE_ACTION || board.mode == MODE_CUBE) {
    if (progressTarget > 0) timeBar_->setValue(progress / static_cast<float>(progressTarget));
  }
}

ProgressControl* GameScreen::timeBar() const {
  // Null outside quest.
  return board.mode == MODE_QUEST ? timeBar_ : nullptr;
}

// The coordinates are written in every mode; the picture itself is null outside quest.
Sprite* GameScreen::questPicture(int& pictureX, int& pictureY) const {
  pictureX = episodeX;
  pictureY = episodeY;
  return board.mode == MODE_QUEST ? episodePicture : nullptr;
}
