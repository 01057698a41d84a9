// SPDX-License-Identifier: MIT
// Every dialog of the game driven by the keyboard alone, through the real start-up, menus and
// frame loop on the built game data: each opens with its default control focused (and ringed),
// Return and Space press that control, Escape cancels or closes. A table row per dialog menu
// file; a new dialog file fails the completeness check until it has its row. Also the first
// tip of a new player's first quest level, reached and closed with keys alone.
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/game_screen.h"
#include "game/progress_file.h"
#include "menus/profile_menu.h"
#include "platform/messages.h"
#include "support/game_harness.h"

namespace {

// The menu a dialog opens over, reached as the player reaches it.
enum class Over { Quest, Puzzle, MainMenu, PauseMenu, QuestMap, Players, NameEntry };

struct DialogRow {
  const char* dialog;
  Over over;
  const char* focused;       // the default control; "" for a dialog without controls
  const char* afterEnter;    // where Return and Space lead
  const char* afterEscape;   // where Escape leads
  int settle;                // steps before the dialog takes keys (title, count, slide)
  bool spacePresses = true;  // false where Space is a letter of the focused field
};

constexpr int SLIDE = 30;  // a sliding dialog is in place within 21 steps

const DialogRow DIALOGS[] = {
    {"tiptile_dlg", Over::Quest, "ok", "game", "game", 5},
    {"tipscore_dlg", Over::Quest, "ok", "game", "game", 5},
    {"tipwand_dlg", Over::Quest, "ok", "game", "game", 5},
    {"tipraduga_dlg", Over::Quest, "ok", "game", "game", 5},
    {"tipdouble_dlg", Over::Quest, "ok", "game", "game", 5},
    {"tiplocked_dlg", Over::Quest, "ok", "game", "game", 5},
    {"tipteleport_dlg", Over::Quest, "ok", "game", "game", 5},
    {"tipbad_dlg", Over::Quest, "ok", "game", "game", 5},
    {"resumemenu", Over::Quest, "ok", "game", "game", SLIDE},
    {"helpmenu", Over::Quest, "ok", "game", "game", SLIDE},
    {"timeup", Over::Quest, "yes", "readyintro", "mainmenu", 250},
    {"gameover", Over::Quest, "yes", "readyintro", "mainmenu", 250},
    {"levelcomplete", Over::Quest, "next", "readyintro", "mainmenu", 400},
    {"puzzlesolved", Over::Puzzle, "", "readyintro", "readyintro", 100},
    {"confirm_dlg", Over::PauseMenu, "ok", "mainmenu", "resumemenu", 5},
    {"continue", Over::QuestMap, "ok", "game", "questmap", 5},
    {"options", Over::MainMenu, "ok", "mainmenu", "mainmenu", SLIDE},
    {"highscores", Over::MainMenu, "ok", "mainmenu", "mainmenu", SLIDE},
    {"profilemenu", Over::MainMenu, "ok", "mainmenu", "mainmenu", SLIDE},
    {"deletedialog", Over::Players, "yes", "profilemenu", "profilemenu", 5},
    {"editname", Over::NameEntry, "edit", "profilemenu", "profilemenu", 5, false},
};

// The menu files that are no dialogs: screens shown in place, pages and an overlay drawn by
// others, the level intro (its keys are the intro's own test), the tutorial texts.
const std::set<std::string> NOT_DIALOGS = {
    "game",  "mainmenu",   "logo",     "questmap", "winquest",  "winpuzzle", "nomovespuzzle",
    "help0", "help1",      "help2",    "help3",    "help4",     "help5",     "help6",
    "help7", "readyintro", "tutorial", "tutcube",  "tutpuzzle",
};

struct KeyCase {
  const DialogRow* row;
  uint32_t key;
};

std::string keyName(uint32_t key) {
  return key == VK_RETURN ? "Return" : key == VK_SPACE ? "Space" : "Escape";
}
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.row->dialog << " " << keyName(c.key);
}

class DialogKeysBase : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    useBuiltGameData();
    put("profiles.ini", "[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n1=Bo\r\n");
    put("data/profiles/.keep", "");
  }
  void key(uint32_t vk) {
    fake().injectKey(vk);
    runSteps(1);
  }
  // A quest under way at level 12, for the continue question.
  void saveQuest() {
    ProgressRecord r;
    r.quest.level = 12;
    r.quest.highestLevel = 12;
    r.quest.lives = 3;
    const auto bytes = serializeProgress(r);
    put("data/profiles/Ann.sav", std::string(bytes.begin(), bytes.end()));
  }
  // The mode's first level with its intro over.
  void playMode(BoardMode mode) {
    ASSERT_NO_FATAL_FAILURE(startMode(mode));
    ASSERT_TRUE(waitFor("readyintro", 100));
    currentMenu()->closeDialog();
    gameScreen()->setTutorialBox(nullptr);
    runSteps(5);
  }
  void press(const char* controlName) {
    Menu* menu = currentMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->pressControl(menu->findChild(controlName)))
        << controlName << " in " << currentMenuName();
    runSteps(1);
  }
  void openOverItsMenu(const DialogRow& row) {
    switch (row.over) {
      case Over::Quest:
      case Over::Puzzle:
        ASSERT_NO_FATAL_FAILURE(playMode(row.over == Over::Quest ? MODE_QUEST : MODE_PUZZLE));
        menuManager().openDialog(row.dialog);
        return;
      case Over::PauseMenu:
        ASSERT_NO_FATAL_FAILURE(playMode(MODE_QUEST));
        key(VK_ESCAPE);
        ASSERT_TRUE(waitFor("resumemenu", 5));
        runSteps(SLIDE);
        press("mainmenu");
        return;
      case Over::QuestMap:
        saveQuest();
        menuManager().showMenu("questmap", true);
        return;
      case Over::MainMenu:
      case Over::Players:
      case Over::NameEntry:
        PlayerName.assign("Ann");
        menuManager().showMenu("mainmenu", true);
        runSteps(SLIDE);
        if (row.over == Over::MainMenu) {
          menuManager().openDialog(row.dialog);
          return;
        }
        menuManager().openDialog("profilemenu");
        runSteps(SLIDE);
        if (row.over == Over::Players) {
          press("delete");
          return;
        }
        // The first row of the list makes a new player.
        for (int i = 0; i < 4; ++i) key(VK_UP);
        key(VK_RETURN);
        return;
    }
  }
};

class DialogKeys : public DialogKeysBase, public ::testing::WithParamInterface<KeyCase> {};
class FirstTip : public DialogKeysBase {};
class PauseMenuKeys : public DialogKeysBase {};

TEST(DialogTable, EveryDialogMenuFileHasItsRow) {
  std::set<std::string> rows;
  for (const DialogRow& row : DIALOGS) rows.insert(row.dialog);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(PLOKS_GAME_DIR "/data/menu")) {
    if (entry.path().extension() != ".ini") continue;
    const std::string name = entry.path().stem().string();
    ++files;
    EXPECT_TRUE(rows.count(name) || NOT_DIALOGS.count(name))
        << name << ".ini: a dialog needs its row in DIALOGS (default control, keys' ways out)";
  }
  EXPECT_EQ(files, static_cast<int>(rows.size() + NOT_DIALOGS.size()));
}

TEST_P(DialogKeys, OpensOnItsDefaultAndTheKeyLeadsOn) {
  const DialogRow& row = *GetParam().row;
  const uint32_t vk = GetParam().key;
  ASSERT_TRUE(startGame());
  ASSERT_NO_FATAL_FAILURE(openOverItsMenu(row));
  ASSERT_TRUE(waitFor(row.dialog, 10)) << currentMenuName();
  runSteps(row.settle);
  ASSERT_EQ(currentMenuName(), row.dialog);
  Menu* dialog = currentMenu();
  if (*row.focused) {
    ASSERT_NE(dialog->hoverChild, nullptr);
    EXPECT_TRUE(dialog->hoverChild->name.equalsNoCase(row.focused))
        << "focused: " << dialog->hoverChild->name.view();
    EXPECT_TRUE(dialog->keyboardFocus);  // the ring is on it
  }
  if (row.over == Over::NameEntry) fake().injectText("Cy");
  key(vk);
  const char* expected = vk == VK_ESCAPE ? row.afterEscape : row.afterEnter;
  EXPECT_TRUE(waitFor(expected, 200)) << keyName(vk) << " led to " << currentMenuName();
}

std::vector<KeyCase> keyCases() {
  std::vector<KeyCase> cases;
  for (const DialogRow& row : DIALOGS)
    for (uint32_t vk : {VK_RETURN, VK_SPACE, VK_ESCAPE})
      if (vk != VK_SPACE || row.spacePresses) cases.push_back({&row, vk});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogKeys, ::testing::ValuesIn(keyCases()),
                         [](const ::testing::TestParamInfo<KeyCase>& c) {
                           return std::string(c.param.row->dialog) + "_" + keyName(c.param.key);
                         });

// The way the fault was met: a keyboard-only newcomer starts the quest and meets the first tip.
TEST_F(FirstTip, AKeyboardOnlyNewcomerClosesItWithReturn) {
  ASSERT_TRUE(startGame());
  PlayerName.assign("Cy");
  menuManager().showMenu("questmap", true);
  runSteps(30);
  Menu* map = currentMenu();
  for (int i = 0; i < 20 && !(map->hoverChild && map->hoverChild->name.equalsNoCase("episode1"));
       ++i)
    key(VK_TAB);
  key(VK_RETURN);
  ASSERT_TRUE(waitFor("readyintro", 100)) << currentMenuName();
  for (int s = 0; s < 200 && currentMenuName() == "readyintro"; ++s) {
    fake().injectKey(VK_RETURN);
    runSteps(5);
  }
  ASSERT_EQ(currentMenuName(), "tiptile_dlg");
  Menu* tip = currentMenu();
  ASSERT_NE(tip->hoverChild, nullptr);
  EXPECT_TRUE(tip->hoverChild->name.equalsNoCase("ok"));
  EXPECT_TRUE(tip->keyboardFocus);
  key(VK_RETURN);
  EXPECT_EQ(currentMenuName(), "game");
}

// The pause menu walked with Tab: the ring goes round the slider (knob and bar) and the check
// box as it goes round the buttons. The frames are for people to look at (PLOKS_DOCS=1 puts the
// check box's into docs/game/).
TEST_F(PauseMenuKeys, TheRingFollowsTabOntoTheSliderAndTheCheckBox) {
  ASSERT_TRUE(startGame());
  PlayerName.assign("Ann");
  ASSERT_NO_FATAL_FAILURE(playMode(MODE_QUEST));
  key(VK_ESCAPE);
  ASSERT_TRUE(waitFor("resumemenu", 5));
  runSteps(SLIDE);
  Menu* pause = currentMenu();
  EXPECT_TRUE(pause->hoverChild && pause->hoverChild->name.equalsNoCase("ok"));
  for (const char* name : {"music", "fullscreen"}) {
    for (int i = 0; i < 12 && !(pause->hoverChild && pause->hoverChild->name.equalsNoCase(name));
         ++i)
      key(VK_TAB);
    ASSERT_TRUE(pause->hoverChild && pause->hoverChild->name.equalsNoCase(name));
    EXPECT_TRUE(pause->keyboardFocus);
    runSteps(1);
    writeFrame(std::string("pause_focus_") + name + ".png");
  }
  shoot("pause_focus.png");
}

}  // namespace
