// SPDX-License-Identifier: MIT
// The game without a mouse, through the real start-up, menus and frame loop on the headless
// platform: from the logo through a won first quest level, the options and the players back to
// exit, once with the keyboard alone and once with a scripted game controller alone. The test
// reads the game's state only to decide where to go (the move the game would hint, the focus).
#include <memory>
#include <string>
#include <string_view>

#include "game/game_screen.h"
#include "menus/checkbox_control.h"
#include "menus/game_link.h"
#include "platform/controller_input.h"
#include "platform/messages.h"
#include "sound/gsound.h"
#include "support/game_harness.h"

namespace {

// What the scenario presses, as a keyboard or a controller makes it.
class Device {
 public:
  explicit Device(HeadlessPlatform& p) : platform(p) {}
  virtual ~Device() = default;
  virtual void arrow(uint32_t key) = 0;  // VK_LEFT, VK_UP, VK_RIGHT or VK_DOWN
  virtual void accept() = 0;             // Enter, A
  virtual void back() = 0;               // Escape, B

 protected:
  HeadlessPlatform& platform;
};

class Keyboard final : public Device {
 public:
  using Device::Device;
  void arrow(uint32_t key) override { platform.injectKey(key); }
  void accept() override { platform.injectKey(VK_RETURN); }
  void back() override { platform.injectKey(VK_ESCAPE); }
};

// The pad and the stick in turn, so both are used all the way.
class Controller final : public Device {
 public:
  explicit Controller(HeadlessPlatform& p) : Device(p) { platform.injectPadAdded(); }
  void arrow(uint32_t key) override {
    if ((useStick = !useStick)) {
      const PadAxis axis = key == VK_LEFT || key == VK_RIGHT ? PadAxis::LeftX : PadAxis::LeftY;
      platform.injectPadAxis(axis, key == VK_LEFT || key == VK_UP ? -30000 : 30000);
      platform.injectPadAxis(axis, 0);
      return;
    }
    const PadButton pad = key == VK_LEFT    ? PadButton::Left
                          : key == VK_RIGHT ? PadButton::Right
                          : key == VK_UP    ? PadButton::Up
                                            : PadButton::Down;
    platform.injectPadPress(pad);
  }
  void accept() override { platform.injectPadPress(PadButton::A); }
  void back() override { platform.injectPadPress(PadButton::B); }

 private:
  bool useStick = false;
};

class WithoutAMouse : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    useBuiltGameData();
  }

  void arrow(uint32_t key) {
    device->arrow(key);
    runSteps(1);
  }
  void accept() {
    device->accept();
    runSteps(1);
  }
  void back() {
    device->back();
    runSteps(1);
  }
  // Down until the named control of the current menu has the focus (the arrows walk the
  // controls in reading order, as Tab does).
  bool focusTo(std::string_view controlName) {
    for (int i = 0; i < 40; ++i) {
      Menu* menu = currentMenu();
      if (menu && menu->hoverChild && menu->hoverChild->name.equalsNoCase(controlName)) return true;
      arrow(VK_DOWN);
    }
    return false;
  }
  // Presses a control of the current menu until the menu has gone (a dialog still sliding in,
  // a result screen still counting, take no keys yet).
  bool pressAway(std::string_view controlName, int limit = 60) {
    const std::string menu = currentMenuName();
    for (int s = 0; s < limit && currentMenuName() == menu; ++s) {
      if (!focusTo(controlName)) return false;
      accept();
      runSteps(4);
    }
    return currentMenuName() != menu;
  }

  Board& board() { return gameScreen()->board; }
  // The arrows that take the cursor onto a cell (the first one shows the cursor).
  bool cursorTo(int cell) {
    Board& b = board();
    bool acrossFirst = true;
    for (int i = 0; i < 80; ++i) {
      if (currentMenuName() != "game") return true;  // the level ended meanwhile
      if (b.cursorShown && b.cursor == cell) return true;
      const int from = b.cursor;
      const int dc = b.columnOf(cell) - b.columnOf(from), dr = b.rowOf(cell) - b.rowOf(from);
      if (b.cursorShown && (dc == 0 || !acrossFirst) && dr != 0) arrow(dr < 0 ? VK_UP : VK_DOWN);
      else arrow(dc < 0 ? VK_LEFT : VK_RIGHT);
      acrossFirst = b.cursor != from || !acrossFirst;  // a blocked way: try the other one
    }
    return false;
  }
  // A page of the tutorial over the board goes with a key.
  void closeTheTutorial() {
    for (int s = 0; s < 10 && gameScreen()->tutorialShown; ++s) {
      device->accept();
      runSteps(5);
    }
    ASSERT_FALSE(gameScreen()->tutorialShown);
  }
  void waitForAStillBoard() {
    Board& b = board();
    for (int s = 0; s < 500 && (b.moving || !b.lastStepStill) && currentMenuName() == "game"; ++s)
      runSteps(1);
  }
  // The move the game would hint, once the board is still: the cursor onto its first plok, a
  // pick, the arrow toward the other.
  void playHintedMove() {
    ASSERT_NO_FATAL_FAILURE(closeTheTutorial());
    waitForAStillBoard();
    if (currentMenuName() != "game") return;
    Board& b = board();
    const int m = b.findMove();
    ASSERT_NE(m, 0);
    const int from = m / 1000, to = m % 1000;
    ASSERT_TRUE(cursorTo(from));
    waitForAStillBoard();  // the last move's cascade may still win the level
    if (currentMenuName() != "game") return;
    if (pictureWanted) shoot("keyboard_cursor.png");  // the cursor, drawn by the game
    pictureWanted = false;
    accept();
    ASSERT_EQ(b.selected, from);
    arrow(to == from + 1 ? VK_RIGHT : to == from - 1 ? VK_LEFT : to < from ? VK_UP : VK_DOWN);
    EXPECT_EQ(b.cursor, to);
    runSteps(2);
  }
  // From the main menu: the quest, episode 1, the intro (a key skips it), level 1 played by
  // moves until it is won, and back to the main menu from the result screen.
  void winTheFirstQuestLevel() {
    ASSERT_TRUE(pressAway("quest"));
    ASSERT_TRUE(waitFor("questmap"));
    runSteps(30);
    ASSERT_TRUE(pressAway("episode1"));
    ASSERT_TRUE(waitFor("readyintro", 200)) << currentMenuName();
    for (int s = 0; s < 200 && currentMenuName() == "readyintro"; ++s) {
      device->accept();
      runSteps(5);
    }
    if (currentMenuName().starts_with("tip")) {
      runSteps(30);
      ASSERT_TRUE(pressAway("ok"));
    }
    ASSERT_TRUE(waitFor("game", 60)) << currentMenuName();
    EXPECT_EQ(gameScreen()->levelNumber, 1);
    for (int n = 0; n < 200 && currentMenuName() == "game"; ++n)
      ASSERT_NO_FATAL_FAILURE(playHintedMove());
    ASSERT_TRUE(waitFor("levelcomplete")) << currentMenuName();
    EXPECT_GT(gameScreen()->score, 0);
    ASSERT_TRUE(pressAway("mainmenu", 400));
    ASSERT_TRUE(waitFor("mainmenu")) << currentMenuName();
  }
  // The music volume down to nothing on the options' slider, then back to the main menu.
  void turnTheMusicOff() {
    ASSERT_TRUE(pressAway("options"));
    runSteps(30);
    ASSERT_TRUE(focusTo("music"));
    if (dynamic_cast<Controller*>(device.get())) {
      // The stick held to the left for three seconds: its repeats move the knob all the way.
      fake().injectPadAxis(PadAxis::LeftX, -32768);
      runSteps(150);
      fake().injectPadAxis(PadAxis::LeftX, 0);
      runSteps(1);
    } else {
      for (int i = 0; i < 25; ++i) arrow(VK_LEFT);
    }
    EXPECT_EQ(GetModeVolume(SoundMode::Music), 0.0f);
    back();
    ASSERT_TRUE(waitFor("mainmenu"));
  }
  void exitTheGame() {
    ASSERT_TRUE(focusTo("exit"));
    accept();
    EXPECT_TRUE(gameQuit());
  }

  // What the main menu's mode buttons do, then the level's intro closed (it is its own screen).
  void startModePastItsIntro(BoardMode mode) {
    ASSERT_NO_FATAL_FAILURE(startMode(mode));
    ASSERT_TRUE(waitFor("readyintro", 60));
    currentMenu()->closeDialog();
    gameScreen()->setTutorialBox(nullptr);
    waitForAStillBoard();
  }
  void key(uint32_t vk) {
    fake().injectKey(vk);
    runSteps(1);
  }

  // A name spelled on the name field with the arrows alone: Up starts a letter past the end and
  // turns it on through A-Z, a-z, 0-9; Right goes on to the next.
  void spell(std::string_view name) {
    static constexpr std::string_view letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (char c : name) {
      const size_t at = letters.find(c);
      ASSERT_NE(at, std::string_view::npos);
      for (size_t i = 0; i <= at; ++i) arrow(VK_UP);
      arrow(VK_RIGHT);
    }
  }

  // From the logo of a first start to exit: a first player named, quest level 1 won, the music
  // turned off in the options, a second player made and the first chosen again. Names are typed,
  // or spelled with the arrows where the device has no letters.
  void walkTheWholeGame(bool spelled) {
    auto enterName = [&](const char* name) {
      if (spelled) return spell(name);
      fake().injectText(name);
    };
    ASSERT_TRUE(startGame());
    ASSERT_EQ(currentMenuName(), "logo");
    runSteps(10);
    ASSERT_TRUE(pressAway("start"));
    ASSERT_TRUE(waitFor("editname"));
    ASSERT_NO_FATAL_FAILURE(enterName("Ann"));
    accept();
    ASSERT_TRUE(waitFor("mainmenu"));
    runSteps(30);
    EXPECT_STREQ(PlayerName.c_str(), "Ann");

    ASSERT_NO_FATAL_FAILURE(winTheFirstQuestLevel());
    ASSERT_NO_FATAL_FAILURE(turnTheMusicOff());

    ASSERT_TRUE(pressAway("name"));
    ASSERT_TRUE(waitFor("profilemenu"));
    runSteps(30);
    arrow(VK_UP);
    accept();
    ASSERT_TRUE(waitFor("editname"));
    ASSERT_NO_FATAL_FAILURE(enterName("Bob"));
    accept();
    ASSERT_TRUE(waitFor("profilemenu"));
    EXPECT_STREQ(PlayerName.c_str(), "Bob");
    arrow(VK_UP);
    accept();
    ASSERT_TRUE(waitFor("mainmenu"));
    EXPECT_STREQ(PlayerName.c_str(), "Ann");

    ASSERT_NO_FATAL_FAILURE(exitTheGame());
  }

  std::unique_ptr<Device> device;
  bool pictureWanted = false;  // of the first move's cursor, for docs/game/
};

TEST_F(WithoutAMouse, TheKeyboardAloneGoesFromTheLogoThroughAWonLevelToExit) {
  device = std::make_unique<Keyboard>(fake());
  pictureWanted = true;
  ASSERT_NO_FATAL_FAILURE(walkTheWholeGame(false));
}

TEST_F(WithoutAMouse, AControllerAloneGoesFromTheLogoThroughAWonLevelToExit) {
  device = std::make_unique<Controller>(fake());
  ASSERT_NO_FATAL_FAILURE(walkTheWholeGame(true));
}

TEST_F(WithoutAMouse, TheButtonsBesideTheBoardHaveKeysAndEscapeLetsGoBeforeItPauses) {
  device = std::make_unique<Keyboard>(fake());
  ASSERT_TRUE(startGame());
  PlayerName.assign("Ann");
  ASSERT_NO_FATAL_FAILURE(startModePastItsIntro(MODE_QUEST));
  GameScreen* g = gameScreen();
  auto* wand = dynamic_cast<CheckboxControl*>(control("magic"));
  ASSERT_NE(wand, nullptr);

  key('W');  // the wand's button, pressed as a click presses it
  EXPECT_TRUE(g->wandArmed());
  EXPECT_TRUE(wand->checked);
  key(VK_ESCAPE);  // lets the wand go, and does not pause
  EXPECT_FALSE(g->wandArmed());
  EXPECT_EQ(currentMenuName(), "game");
  key(VK_RETURN);  // shows the cursor
  key(VK_RETURN);  // picks
  ASSERT_NE(g->board.selected, -1);
  key(VK_ESCAPE);  // lets the plok go
  EXPECT_EQ(g->board.selected, -1);
  EXPECT_EQ(currentMenuName(), "game");
  key(VK_ESCAPE);  // nothing left to let go: the pause menu
  EXPECT_EQ(currentMenuName(), "resumemenu");
  runSteps(30);
  key(VK_PAUSE);  // Pause (a controller's Start) closes it again
  EXPECT_TRUE(waitFor("game", 60));

  key('U');  // undo is hidden in a quest: its key does nothing either
  EXPECT_EQ(currentMenuName(), "game");
  key(VK_F1);
  EXPECT_EQ(currentMenuName(), "helpmenu");
  runSteps(30);
  key(VK_ESCAPE);
  EXPECT_TRUE(waitFor("game", 60));

  // Tab puts the focus on a button, and Enter then presses it instead of picking.
  for (int i = 0; i < 10 && !(g->hoverChild && g->hoverChild->name.equalsNoCase("menu")); ++i)
    key(VK_TAB);
  key(VK_RETURN);
  EXPECT_EQ(currentMenuName(), "resumemenu");
  EXPECT_EQ(g->board.selected, -1);
  runSteps(30);
  key(VK_ESCAPE);
  EXPECT_TRUE(waitFor("game", 60));

  // The letters are the code words' too: while one is typed, they are left to it.
  fake().injectText("plok");
  key('W');
  EXPECT_FALSE(g->wandArmed());
}

TEST_F(WithoutAMouse, APuzzleMoveByKeysIsUndoneAndTheResetKeyStartsAgain) {
  device = std::make_unique<Keyboard>(fake());
  ASSERT_TRUE(startGame());
  PlayerName.assign("Bo");
  ASSERT_NO_FATAL_FAILURE(startModePastItsIntro(MODE_PUZZLE));
  Board& b = board();
  const int ploks = b.plokCount();
  ASSERT_NO_FATAL_FAILURE(playHintedMove());
  waitForAStillBoard();
  ASSERT_LT(b.plokCount(), ploks);
  key('U');
  waitForAStillBoard();
  EXPECT_EQ(b.plokCount(), ploks);
  ASSERT_NO_FATAL_FAILURE(playHintedMove());
  waitForAStillBoard();
  ASSERT_LT(b.plokCount(), ploks);
  key('R');
  waitForAStillBoard();
  EXPECT_EQ(b.plokCount(), ploks);
  EXPECT_EQ(b.undoStack.depth(), 0);
}

}  // namespace
