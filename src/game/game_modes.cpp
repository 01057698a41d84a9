// SPDX-License-Identifier: MIT
// The four modes on the game screen: starting and continuing each, loading and preparing a
// level, going on to the next one, retrying, saving, and quitting to the main menu.
#include "game/game_screen.h"

#include "board/level_settings.h"
#include "game/level_choice.h"
#include "game/progress_file.h"
#include "game/quest_map_link.h"
#include "menus/high_scores_menu.h"
#include "menus/menu_manager.h"
#include "menus/progress_control.h"
#include "menus/save_failure.h"
#include "platform/paths.h"
#include "shell/app_state.h"
#include "shell/data_fault.h"
#include "shell/failure_log.h"
#include "shell/files.h"
#include "sound/sound_catalogue.h"

namespace {

constexpr const char* LOG_SOURCE = "game_modes";

// Where enterRunScore sends a finished run's score: enterHighScore until setHighScoreSink swaps
// it, and a null sink makes enterRunScore drop the score.
HighScoreSink highScoreSink = enterHighScore;

// Takes a null control and does nothing, so a child the menu file lacks is skipped.
void setVisible(Control* c, bool on) {
  if (c) c->visible = on;
}

// The files of the player being played.
ProfileFiles playerFiles() { return ProfileFiles(PlayerName.view()); }

// An empty path counts as no save, so each start routine then begins a new game instead of
// continuing.
bool hasSavedProgress() {
  const std::string path = playerFiles().progress();
  return !path.empty() && fileExists(path.c_str());
}

void openMenu(const char* name) {
  if (hasMenuManager()) menuManager().showMenu(name, true);
}

}  // namespace

// For example, MODE_QUEST shows magic, mw, score, lifes and timebar and hides puzzle_plat, undo,
// reset and live_plate; MODE_CUBE shows score, timebar and live_plate only.
void GameScreen::showModeControls(BoardMode boardMode) {
  const bool quest = boardMode == MODE_QUEST, puzzle = boardMode == MODE_PUZZLE;
  const bool endless = boardMode == MODE_ACTION || boardMode == MODE_CUBE;
  setVisible(findChild("puzzle_plat"), puzzle);
  setVisible(findChild("undo"), puzzle);
  setVisible(findChild("reset"), puzzle);
  setVisible(findChild("magic"), quest);
  setVisible(findChild("mw"), quest);
  setVisible(findChild("score"), !puzzle);
  setVisible(findChild("lifes"), quest);
  setVisible(findChild("timebar"), !puzzle);
  setVisible(findChild("live_plate"), endless);
}

// ---- Starting a mode ----

void GameScreen::beginMode(BoardMode boardMode) {
  showModeControls(boardMode);
  board.mode = boardMode;
  // A negative clock is the fade-in: draw darkens by -screenClock * 255 / FADE_MS, and update
  // counts it up to the first positive step, which saves and opens the intro.
  screenClock = -FADE_MS;
  if (tutorialBox) tutorialBox->reset(false);
}

void GameScreen::startQuest(int level) {
  beginMode(MODE_QUEST);
  bonusLivesGiven = 0;
  // A saved quest wins over the requested level; level is used only for a new game.
  if (hasSavedProgress()) continueFromSave();
  else newQuestGame(level);
  setLabelNumber(scoreLabel_, score);
}

void GameScreen::startPuzzle() {
  beginMode(MODE_PUZZLE);
  if (hasSavedProgress()) {
    continueFromSave();
  } else {
    levelNumber = 1;
    loadLevelByNumber();
  }
}

void GameScreen::startAction() {
  setLabelNumber(scoreLabel_, score);
  beginMode(MODE_ACTION);
  if (hasSavedProgress()) continueFromSave();
  else newActionGame();
}

void GameScreen::startCube() {
  setLabelNumber(scoreLabel_, score);
  beginMode(MODE_CUBE);
  if (hasSavedProgress()) continueFromSave();
  else newCubeGame();
}

// Sets the mode and its controls itself as well, so it also works when called without startQuest.
void GameScreen::newQuestGame(int level) {
  showModeControls(MODE_QUEST);
  board.mode = MODE_QUEST;
  bonusLivesGiven = 0;
  lives = START_LIVES;
  wands = START_WANDS;
  score = 0;
  levelNumber = level;
  loadLevelByNumber();
  levelScore = 0;
  bigGroups = 0;
  prepareLevel();
  if (tutorialBox) tutorialBox->reset(true);
}

void GameScreen::newActionGame() { newEndlessGame(MODE_ACTION); }

void GameScreen::newCubeGame() {
  newEndlessGame(MODE_CUBE);
  // livesLabel_ is the "lifes" control; prepareLevel never shows it again, so it stays hidden for
  // the cube run.
  setVisible(livesLabel_, false);
}

void GameScreen::newEndlessGame(BoardMode boardMode) {
  board.mode = boardMode;
  score = 0;
  levelNumber = 1;
  loadLevelByNumber();
  levelScore = 0;
  bigGroups = 0;
  // Overrides the -FADE_MS set by beginMode, so the endless modes skip the fade-in; update saves
  // and opens the intro once the clock has gone past 0.
  screenClock = 0;
  prepareLevel();
  if (tutorialBox) tutorialBox->reset(true);
}

// ---- Levels ----

bool GameScreen::loadLevelByNumber() {
  return loadChosenLevel(chooseStartLevel(board.mode, levelNumber));
}

// An empty path opens the menu without a data fault; a path that fails to load is reported first.
// Either way the choice's menu opens, or "mainmenu" if it names none.
bool GameScreen::loadChosenLevel(const LevelChoice& choice) {
  freshStart = true;
  const BoardMode boardMode = board.mode;
  if (choice.path.empty() || !board.loadLevel(choice.path)) {
    if (!choice.path.empty()) reportDataFault(choice.path.c_str());
    openMenu(choice.menu ? choice.menu : "mainmenu");
    return false;
  }
  // board.loadLevel can set the mode from the file; chooseNextLevel and prepareLevel need the mode
  // being played.
  board.mode = boardMode;  // the mode being played, whatever the file says
  // Counts the bonus lives the score has already earned, so bonusLifeCheck pays only thresholds
  // not yet passed: a score of 2.5 BONUS_LIFE_POINTS gives 2, and the next life comes at 3.
  bonusLivesGiven = score / BONUS_LIFE_POINTS;
  prepareLevel();
  return true;
}

void GameScreen::prepareLevel() {
  tips.follow(PlayerName.view());
  collector.setSlotsForLevel(levelNumber);
  comboText.reset();
  board.timeUp = false;
  board.levelFinished = false;
  board.levelDoneSoundPlayed = false;
  board.comboLevel = 0;
  levelSaved = false;
  // Quest and the endless modes fill and settle the board and start their clock or bar; the
  // default case (puzzle) keeps the board as the file lays it out and only applies its locks.
  switch (board.mode) {
    case MODE_QUEST:
      board.timeLeft = board.timeTotal;
      board.fillEmpty();
      board.settleStart();
      break;
    case MODE_ACTION:
    case MODE_CUBE:
      applyEndlessLevelSettings(board, board.mode, levelNumber);
      progress = 0.0f;
      progressTarget = progressTargetForLevel(levelNumber);
      board.fillEmpty();
      board.settleStart();
      break;
    default: board.applyLocks(); break;
  }
  showLevelLabel();
  setLabelNumber(livesLabel_, lives);
  pendingProgress = 0.0f;
  setLabelNumber(scoreLabel_, score);
  setLabelNumber(wandsLabel_, wands);
  renderStaticLayer(1);
  freshStart = true;
  // While false, onShow and the fade-in in draw hold the bar at 0; continueFromSave sets it true
  // so a resumed bar keeps its value.
  progressShown = false;
}

void GameScreen::restartLevel() {
  levelScore = 0;
  bigGroups = 0;
  board.clock = 0;
  loadLevelByNumber();
  // prepareLevel cleared levelSaved, so after this fade the level is saved and the intro opens
  // again.
  screenClock = -FADE_MS;
}

void GameScreen::nextLevel() {
  // Checks levelNumber as it stands, before chooseNextLevel is asked for another level.
  if (board.mode == MODE_QUEST && levelNumber > QUEST_LEVELS) {
    // The whole quest is won.
    if (hasMenuManager()) menuManager().showMenu("winquest", true);
    saveProgress();
    enterRunScore(PlayerName.c_str(), score);
    return;
  }
  // Gain not yet moved onto the bar is dropped, so it is not added to the next level's bar.
  if (board.mode == MODE_ACTION || board.mode == MODE_CUBE) pendingProgress = 0.0f;
  // On failure loadChosenLevel has already opened a menu, and the counters are left as they were.
  if (!loadChosenLevel(chooseNextLevel(board.mode, levelNumber))) return;
  levelScore = 0;
  bigGroups = 0;
  board.clock = 0;
  screenClock = -FADE_MS;
}

// ---- Saving and continuing ----

namespace {
// Any mode other than quest or cube reads the action block; puzzle never gets here, as
// continueFromSave returns first for it.
ModeProgress modeBlock(const ProgressRecord& r, BoardMode mode) {
  return mode == MODE_QUEST ? r.quest : mode == MODE_CUBE ? r.cube : r.action;
}
}  // namespace

void GameScreen::continueFromSave() {
  levelSaved = false;
  // False keeps draw from laying the episode picture over a resumed board.
  freshStart = false;
  board.levelFinished = false;
  board.timeUp = false;
  // Kept because loading the snapshot may change board.mode.
  const BoardMode boardMode = board.mode;
  const ProgressRecord r = readProfileProgress(playerFiles());
  if (boardMode == MODE_PUZZLE) {
    levelNumber = r.puzzleLevel;
    loadLevelByNumber();
    return;
  }
  const ModeProgress p = modeBlock(r, boardMode);
  levelNumber = p.level;
  score = p.score;
  bigGroups = p.bigGroups;
  levelScore = p.levelScore;
  collector.setSlotsForLevel(levelNumber);
  collector.setFilled(p.diamonds);
  // Quest saves the seconds left and 0 keeps the snapshot's own time; the endless modes save
  // elapsed seconds, so 75 becomes a clock of 75000 ms.
  int savedSeconds = 0;
  if (boardMode == MODE_QUEST) {
    wands = p.wands;
    savedSeconds = p.seconds;
    lives = p.lives;
    highestQuestLevel = p.highestLevel;
  } else {
    if (boardMode == MODE_ACTION) wands = p.wands;
    applyEndlessLevelSettings(board, boardMode, levelNumber);
    progressTarget = progressTargetForLevel(levelNumber);
    board.clock = p.seconds * 1000;
    progress = static_cast<float>(p.progress);
  }
  std::string snapshotFile;
  // A snapshot that is missing or does not parse: the level starts from its own file.
  if (!snapshotPath(playerFiles(), boardMode, snapshotFile) || !fileExists(snapshotFile.c_str()) ||
      !board.loadLevel(snapshotFile)) {
    // The mode comes back before loadLevelByNumber, since chooseStartLevel reads it. The saved
    // score, level and diamonds stay, but prepareLevel restarts the endless bar at 0 and the quest
    // time at full.
    board.mode = boardMode;
    loadLevelByNumber();
    return;
  }
  board.mode = boardMode;
  setWands(wands);
  setLabelNumber(scoreLabel_, score);
  setLives(lives);
  showLevelLabel();
  if (boardMode == MODE_QUEST) {
    board.applyLocks();
    if (savedSeconds != 0) board.timeLeft = savedSeconds * 1000;
  }
  board.comboLevel = 0;
  updateTimeBar();
  renderStaticLayer(1);
  bonusLivesGiven = score / BONUS_LIFE_POINTS;
  comboText.reset();
  progressShown = true;
}

// Nonzero means the save failed, which is how saveReported reads it. Only the current mode's block
// is filled, and seconds are truncated: a timeLeft of 12999 ms is saved as 12.
int GameScreen::saveProgressChecked(bool levelEnded) {
  ProgressRecord current;
  ModeProgress p;
  p.level = levelNumber;
  p.score = score;
  p.wands = wands;
  p.bigGroups = bigGroups;
  p.levelScore = levelScore;
  p.diamonds = collector.filled;
  switch (board.mode) {
    case MODE_QUEST:
      p.seconds = board.timeLeft / 1000;
      p.lives = lives;
      p.highestLevel = highestQuestLevel;
      current.quest = p;
      break;
    case MODE_ACTION:
    case MODE_CUBE:
      p.seconds = board.clock / 1000;
      p.progress = static_cast<int>(progress);
      (board.mode == MODE_ACTION ? current.action : current.cube) = p;
      break;
    default: current.puzzleLevel = levelNumber; break;
  }
  // update clears this at the end of a full step; until then destroy does not save again.
  savedThisStep = true;
  tips.follow(PlayerName.view());
  const ProfileFiles files = playerFiles();
  // A non-puzzle level end goes through saveLevelEndProgress, which is not given the board; every
  // other save passes the board to saveProfileProgress.
  if (levelEnded && board.mode != MODE_PUZZLE)
    return saveLevelEndProgress(files, board.mode, current, tips.record(), highestQuestLevel);
  return saveProfileProgress(files, board.mode, current, board, tips.record(), highestQuestLevel);
}

void GameScreen::saveProgress() { saveReported(false); }

void GameScreen::saveLevelEnd() { saveReported(true); }

// Only the first of a run of failures is reported; a successful save clears saveFailureShown, so
// the next failure is reported again.
void GameScreen::saveReported(bool levelEnded) {
  const bool failed = saveProgressChecked(levelEnded) != 0;
  if (failed && !saveFailureShown) {
    std::string path = playerFiles().progress();
    if (path.empty()) path = "The progress";
    reportSaveFailure(path.c_str());
  }
  saveFailureShown = failed;
}

// A snapshot left behind would bring the ended level back at the next start: the log keeps it.
void GameScreen::deleteSnapshot() { GCHECK(!::deleteSnapshot(playerFiles(), board.mode)); }

void GameScreen::enableTips() { tips.startAfresh(PlayerName.view()); }

// Does nothing unless the "questmap" menu is a QuestMapLink.
void GameScreen::continueDeclined() {
  if (!hasMenuManager()) return;
  if (auto* map = dynamic_cast<QuestMapLink*>(menuManager().findMenu("questmap")))
    map->setReady(true);
}

// update adds each step to quitTimer, draw darkens by it, and once it passes FADE_MS update calls
// quitToMainMenu.
void GameScreen::startQuitting() {
  quitting = true;
  quitTimer = 0;
}

void GameScreen::quitToMainMenu() {
  openMenu("mainmenu");
  // This save is the one that keeps the quit level for the next start.
  saveProgress();
  screenClock = -FADE_MS;
  quitting = false;
  quitTimer = 0;
}

void setHighScoreSink(HighScoreSink sink) { highScoreSink = sink; }

void enterRunScore(std::string_view name, int score) {
  if (highScoreSink) highScoreSink(name, score);
}
