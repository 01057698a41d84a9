// SPDX-License-Identifier: MIT
// The board's events on the game screen: scoring each wave (points, score texts, diamonds, the
// collector, combo texts, the wave sound), the progress bar of the endless modes, wands, bonus
// lives, and the tutorial moments.
#include "game/game_screen.h"

#include "board/wave_score.h"
#include "effects/effects.h"
#include "game/game_layout.h"
#include "menus/checkbox_control.h"
#include "menus/menu_manager.h"
#include "menus/progress_control.h"
#include "shell/files.h"
#include "sound/sound_catalogue.h"

namespace {
// The bar fills by a fixed amount per step, fixed at its first use in a run of the program.
float progressStepAmount = 0.0f;
}  // namespace

void GameScreen::queueScore(int value) { scoreQueue.push_back(value); }

void GameScreen::scoreWave() {
  const BoardMode mode = board.mode;
  const WaveScore w =
      ::scoreWave(scoreQueue, board.comboLevel, mode, pendingProgress, board.waveKindCount);
  // The score texts rise from each cell, last event first (the effects draw random numbers in
  // this order).
  if (EffectManager* fx = effectManager()) {
    for (auto it = scoreQueue.rbegin(); it != scoreQueue.rend(); ++it) {
      const ScoreEvent e = decodeScoreEvent(*it);
      if (board.w <= 0) break;
      const int textX =
          static_cast<int>(static_cast<float>(board.x0) +
                           (static_cast<float>(e.index % board.w) + 0.5f) * CELL_SIZE);
      const int textY =
          static_cast<int>(static_cast<float>(board.y0) +
                           (static_cast<float>(e.index / board.w) + 0.5f) * CELL_SIZE);
      fx->AddScoreText(textX, textY, eventPoints(e.type, w.c));
    }
  }
  scoreQueue.clear();
  pendingProgress = w.pendingProgress;
  score += w.points;
  levelScore += w.points;
  bonusLifeCheck();
  setLabelNumber(scoreLabel_, score);
  board.comboLevel = w.nextComboLevel;

  // Big groups: a diamond flies from the group's centre and pays when it lands.
  EffectManager* fx = effectManager();
  for (size_t k = 0; k < w.gems.size(); ++k) {
    if (w.gems[k] == GEM_NONE) continue;
    const int mean = board.waveKindMean[k];
    if (fx) fx->AddGem(mean % 1000, mean / 1000, w.gems[k]);
    bigGroups += 1;
    if (w.gems[k] == GEM_BIG && mode != MODE_PUZZLE && collector.add()) {
      comboText.show(COMBO_TEXT_GEM_BONUS);
      score += COLLECTOR_BONUS;
      setLabelNumber(scoreLabel_, score);
    }
  }
  board.clearWaveStats();

  const int wave = board.waveIndex;  // waves of this move already scored
  const BoardSound sound = wave <= 0   ? BoardSound::Row
                           : wave == 1 ? BoardSound::Row3
                           : wave == 2 ? BoardSound::Row4
                                       : BoardSound::Row5;
  media_.audio.play(sound, 1, 1, 1, 1);
  if (mode != MODE_PUZZLE && wave >= 2 && wave <= 8 && wave % 2 == 0) comboText.show(wave / 2 - 1);
}

void GameScreen::addScore(int points) {
  score += points;
  bonusLifeCheck();
  setLabelNumber(scoreLabel_, score);
  renderStaticLayer(0);
}

void GameScreen::bonusLifeCheck() {
  if (board.mode != MODE_QUEST) return;
  if (score < (bonusLivesGiven + 1) * BONUS_LIFE_POINTS) return;
  bonusLivesGiven += 1;
  PlaySoundGroup(bonusLifeSound_, 10, 10, 10, 10);
  setLives(lives + 1);
  renderStaticLayer(1);
}

void GameScreen::setLives(int n) {
  lives = n;
  setLabelNumber(livesLabel_, lives);
}

void GameScreen::setWands(int n) {
  wands = n;
  setLabelNumber(wandsLabel_, wands);
  if (magicButton_) magicButton_->enabled = wands != 0;
}

void GameScreen::stepProgressBar() {
  if (pendingProgress <= 0.0f) return;
  if (progressStepAmount == 0.0f) progressStepAmount = static_cast<float>(progressTarget) / 300.0f;
  progress += progressStepAmount;
  pendingProgress -= progressStepAmount;
}

bool GameScreen::progressReached() const { return progress > static_cast<float>(progressTarget); }

void GameScreen::fillProgress() {
  progress = static_cast<float>(progressTarget);
  pendingProgress = 0.0f;
  if (timeBar_) timeBar_->setValue(1.0f);
}

void GameScreen::onWandUsed() {
  setWands(wands - 1);
  releaseWandButton();
}

void GameScreen::addWand() { setWands(wands + 1); }

bool GameScreen::tutorialEvent(int px, int py, TutorialStep step) {
  if (!tutorialBox || tutorialShown) return false;
  if (!tutorialBox->event(px, py, step)) return false;
  tutorialShown = true;
  return true;
}

void GameScreen::timeRunningOut() {
  tutorialEvent(layout::TIME_TUTORIAL_X, layout::TIME_TUTORIAL_Y, TutorialStep::Time);
}

void GameScreen::levelLoaded() {
  chooseBackground();
  renderStaticLayer(1);
}

void GameScreen::redrawCell(int index) {
  if (staticLayer) board.drawCell(*staticLayer, index);
}

bool GameScreen::openNoMoves() {
  if (!hasMenuManager()) return false;
  FixedString<512> path;
  if (!menuFilePath("nomovespuzzle", path) || !fileExists(path.c_str())) return false;
  noMovesMenu_ = menuManager().showMenu("nomovespuzzle", false);
  if (noMovesMenu_) noMovesMenu_->onShow();
  return noMovesMenu_ != nullptr;
}
