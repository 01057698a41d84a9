// SPDX-License-Identifier: MIT
// The game screen: the menu "game" that hosts the board and everything around it — the heads-up
// display (score, lives, level, wands, the time or progress bar), the buttons "menu", "help",
// "undo", "reset" and "magic", the picture behind the board, combo texts, the diamond collector,
// the tutorial box, the fades, and the way to the result menus when a level is won or lost. It
// keeps the player's numbers for the mode being played, which the result screens, the quest map,
// the level intro and the progress file read.
//
// The screen implements what the layers below ask of it: the board's events (GameScreenLink),
// the effects' pay-outs (EffectsHost) and the menus' way into the game (GameLink). There is one
// game screen, owned by the menu manager from its first use until shut-down.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "effects/effects_host.h"
#include "game/board_media.h"
#include "game/combo_text.h"
#include "game/diamond_collector.h"
#include "game/level_choice.h"
#include "game/player_tips.h"
#include "game/tutorial_hook.h"
#include "menus/game_link.h"
#include "menus/menu.h"

class ButtonControl;
class CheckboxControl;
class Control;
class ProgressControl;
class SoundGroup;
class Sprite;

inline constexpr int START_LIVES = 5;
inline constexpr int START_WANDS = 5;
inline constexpr int QUEST_LEVELS = 40;
inline constexpr int BONUS_LIFE_POINTS = 250000;
inline constexpr int FADE_MS = 500;  // the fade in from black and out to black

class GameScreen final : public Menu, public GameScreenLink, public EffectsHost, public GameLink {
 public:
  GameScreen();
  ~GameScreen() override;  // releases the effect manager's and the game link's pointers to it

  // ---- Menu operations in slot order.
  void destroy() override;                                    // slot 0: saves unless just saved
  int onCommand(Control* child) override;                     // slot 5
  void load(const char* file, const char* section) override;  // slot 6
  void draw(int ox, int oy, Sprite* target) override;         // slot 7
  bool update(int ms) override;                               // slot 8
  bool keyDown(uint32_t key, uint32_t lParam) override;       // slot 9
  bool keyUp(uint32_t key, uint32_t lParam) override;         // slot 10
  bool onChar(uint32_t ch, uint32_t lParam) override;         // slot 11: the code words
  bool mouseMove(uint32_t wParam, uint32_t lParam) override;  // slot 12
  void onShow() override;                                     // slot 15
  void onHide() override;                                     // slot 16
  Sprite* renderStaticLayer(int all) override;                // slot 18

  // ---- Modes and progression (the menus, the result screens and the quest map call these;
  // each makes the screen ready, and the caller then makes "game" the current menu).
  void startQuest(int level) override;
  void startPuzzle() override;
  void startAction() override;
  void startCube() override;
  void newQuestGame(int level);
  void newActionGame();
  void newCubeGame();
  // Loads the level file of the mode for levelNumber and prepares it; false (and the menu the
  // chooser names opened) when there is no file.
  bool loadLevelByNumber();
  void prepareLevel();
  // The same level again from its start: the fade-in and the intro run again.
  void restartLevel();
  // After a won level (levelNumber already raised by the result screen).
  void nextLevel();
  void continueFromSave();
  // Writes the snapshot of the board (not in puzzle mode), then the progress file; both through
  // a temporary file and a rename. -1 when a write failed (recorded in the failure log).
  // saveProgress tells the player of the first save that fails, and again only after one has
  // worked (a full disk would otherwise ask at every level).
  void saveProgress() override;
  [[nodiscard]] int saveProgressChecked(bool levelEnded = false);
  // The save when the level has ended, won or lost: the mode's snapshot is deleted first, then
  // the progress written, so the mode resumes at the start of its level whenever the game stops.
  void saveLevelEnd();
  // Deletes the mode's snapshot, so that the mode resumes at the start of its level.
  void deleteSnapshot();
  // Fades out over 500 ms, then quitToMainMenu.
  void startQuitting();
  // Opens the main menu at once and saves the progress.
  void quitToMainMenu();
  // A player was just created (the players' menu): the tips are on again, none shown yet.
  void enableTips() override;
  // The quest map's "continue?" question was declined: the map stays, ready for a choice.
  void continueDeclined() override;

  // ---- What the result screens, the quest map and the intro read.
  BoardMode mode() const { return board.mode; }
  bool isQuest() const { return board.mode == MODE_QUEST; }
  // quest: seconds used; action and cube: the board clock; puzzle: 0.
  int elapsedSeconds() const;
  // quest: timeLeft x 50 / 1000 + 500; other modes 0.
  int timeBonus() const;
  int levelTimeSeconds() const { return board.timeTotal / 1000; }
  // The "timebar" control in quest mode, null otherwise; freshTimeBar only while freshStart.
  ProgressControl* timeBar() const;
  ProgressControl* freshTimeBar() const { return freshStart ? timeBar() : nullptr; }
  // The quest episode picture as it was before this level, null outside quest mode.
  Sprite* questPicture(int& pictureX, int& pictureY) const;
  // Adds points: bonus-life check, the score label, the static layer.
  void addScore(int points) override;
  void setLives(int n);
  void setWands(int n);

  // ---- The board's events (GameScreenLink).
  void queueScore(int value) override;
  void scoreWave() override;
  bool progressReached() const override;
  void fillProgress() override;
  bool wandArmed() const override { return wandIsArmed; }
  void onWandUsed() override;
  void addWand() override;
  bool tutorialEvent(int px, int py, TutorialStep step) override;
  void timeRunningOut() override;
  bool acceptsPlayInput() const override { return started && !quitting; }
  void levelLoaded() override;
  void redrawCell(int index) override;
  bool openNoMoves() override;

  // ---- EffectsHost (addScore and tutorialEvent above).
  bool isPuzzleMode() const override { return board.mode == MODE_PUZZLE; }

  // Installs the tutorial box of the level intro and tips (borrowed; null: none).
  void setTutorialBox(TutorialBox* box) { tutorialBox = box; }

  // ---- The player's numbers for the mode being played.
  Board board;
  int score = 0;
  int lives = 0;
  int levelNumber = 1;
  int highestQuestLevel = 1;
  int wands = 0;
  int bigGroups = 0;   // big groups scored in this level
  int levelScore = 0;  // points gained in this level
  float progress = 0.0f, pendingProgress = 0.0f;
  int progressTarget = 0;
  int bonusLivesGiven = 0;
  PlayerTips tips;  // the current player's: follows PlayerName at every level and save

  // ---- Screen state.
  int screenClock = -FADE_MS;  // ms; negative while fading in
  bool started = false;        // accepts input
  bool levelSaved = false;     // this level start was saved and its intro shown
  bool quitting = false;
  int quitTimer = 0;
  bool tutorialShown = false;
  bool freshStart = false;
  bool progressShown = false;
  bool savedThisStep = true;
  bool saveFailureShown = false;
  bool wandIsArmed = false;
  int mouseX = 0, mouseY = 0;
  std::vector<int> scoreQueue;  // grows with the wave; reserved so a normal wave never allocates
  ComboText comboText;
  DiamondCollector collector;
  Sprite* episodePicture = nullptr;  // owned by the image registry; destroyed on the next level
  int episodeX = 0, episodeY = 0;

 private:
  void saveReported(bool levelEnded);
  void showLevelLabel();
  void setLabelNumber(Control* label, int n);
  void showModeControls(BoardMode boardMode);
  void beginMode(
      BoardMode boardMode);  // controls, mode, fade-in, tutorial flags of a continued game
  void newEndlessGame(BoardMode boardMode);
  // Loads the chosen file and prepares it; the chooser's menu (or the main menu) when it cannot.
  bool loadChosenLevel(const LevelChoice& choice);
  void updateTimeBar();    // shows the time left or the progress; moves nothing
  void stepProgressBar();  // one step of pending progress into the bar
  void bonusLifeCheck();
  void endOfLevelStep(int ms);
  void openResultMenu();
  void chooseBackground();
  void releaseWandButton();
  void setCursorKind(int kind);
  // The keys of play (game_keys.cpp): true when the key was used here.
  bool playKey(uint32_t key, uint32_t lParam);
  void openPauseMenu();

  BoardMedia media_;
  bool mediaAttached_ = false;
  TutorialBox* tutorialBox = nullptr;
  Control* scoreLabel_ = nullptr;
  Control* livesLabel_ = nullptr;
  Control* levelLabel_ = nullptr;
  Control* wandsLabel_ = nullptr;
  ProgressControl* timeBar_ = nullptr;
  CheckboxControl* magicButton_ = nullptr;
  Control* back_ = nullptr;        // the picture behind the board ("back")
  Sprite* backPicture_ = nullptr;  // its composed picture (owned by the image registry)
  SoundGroup* timeUpSound_ = nullptr;
  SoundGroup* bonusLifeSound_ = nullptr;
  SoundGroup* startSound_ = nullptr;
  Menu* noMovesMenu_ = nullptr;  // the stuck-puzzle message, while the board shows it
};

// The one game screen: the "game" menu of the menu manager (created on first use); null when the
// manager cannot make it.
GameScreen* gameScreen();

// Where a won quest enters its score: the high-score table (enterHighScore) unless a test
// installs another sink; null: the score is not entered.
using HighScoreSink = void (*)(std::string_view name, int score);
void setHighScoreSink(HighScoreSink sink);
// A quest run's score into the high-score table through that sink (a won quest, game over).
void enterRunScore(std::string_view name, int score);

// Turns the help dialog to a page (the help menu's own setPage unless a test installs another;
// null: the dialog keeps its own page). The game screen asks for the page of the mode: 2 cube, 3 puzzle, 4 action.
using HelpPageTurner = void (*)(Menu* help, int page);
void setHelpPageTurner(HelpPageTurner turner);
// The help page of a mode, or -1 to keep the dialog's own page (quest).
int helpPageForMode(BoardMode boardMode);

// The quest level label: episode and number ("2-1" for level 6, "6-1" for level 33).
struct EpisodeLevel {
  int episode, number;
};
EpisodeLevel questEpisodeLevel(int level);
// The first level of each of the six episodes.
inline constexpr int EPISODE_FIRST_LEVEL[6] = {1, 6, 12, 18, 25, 33};
// True for the first level of episodes 2 to 6: winning the level before it leads to the quest
// map, which reveals the new episode, instead of straight to the level.
bool opensNewEpisode(int level);
// The "level" label: episode and number in quest mode, the number in the others.
void formatLevelLabel(char* buffer, size_t size, BoardMode boardMode, int level);
// "m:ss" for a number of seconds (negative counts as 0).
void formatMinutesSeconds(char* buffer, size_t size, int seconds);
