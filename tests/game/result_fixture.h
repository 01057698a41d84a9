// SPDX-License-Identifier: MIT
// The result screens over a real game screen: a menu manager whose factory makes the game's own
// menu classes (app/menu_factory.h), but for a stand-in quest map that records what it was asked
// to show.
#pragma once
#include <memory>
#include <string_view>

#include "app/menu_factory.h"
#include "game/level_complete_screen.h"
#include "game/no_moves_message.h"
#include "game/puzzle_solved_screen.h"
#include "game/quest_map_link.h"
#include "game/time_up_screen.h"
#include "game/win_screen.h"
#include "game_fixture.h"
#include "menus/menu_manager.h"
#include "shell/fixed_string.h"

class RecordingQuestMap final : public Menu, public QuestMapLink {
 public:
  void revealEpisode(int e) override { revealed = e; }
  void setReady(bool on) override { ready = on; }
  int revealed = 0;
  bool ready = false;
};

// The game's own menu classes by name, with the stand-in quest map.
inline std::unique_ptr<Menu> resultTestFactory(std::string_view name) {
  if (equalsNoCase(name, "questmap")) return std::make_unique<RecordingQuestMap>();
  return CreateMenuByName(name);
}

class ResultScreenTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    screen.reset();  // the manager's game screen is the one
    createMenuManager(resultTestFactory);
    game = gameScreen();
    ASSERT_NE(game, nullptr);
  }
  void TearDown() override {
    destroyMenuManager();
    GameScreenTest::TearDown();
  }

  // The game screen current, then the result screen opened over it as the game screen does.
  template <class T>
  T* openOverGame(const char* menu) {
    menuManager().showMenu("game", true);
    return dynamic_cast<T*>(menuManager().openDialog(menu));
  }
  std::string currentName() const {
    Menu* m = menuManager().currentMenu();
    return m ? std::string(m->name.view()) : std::string();
  }
  std::string caption(Menu* menu, const char* control) const {
    Control* c = menu ? menu->findChild(control) : nullptr;
    return c ? std::string(c->text.view()) : std::string("<none>");
  }
  // Steps the current menu through the manager until `done` or the step limit.
  template <class Done>
  int stepUntil(Done done, int limit = 2000) {
    int steps = 0;
    while (!done() && steps < limit) {
      menuManager().update(20);
      ++steps;
    }
    return steps;
  }

  GameScreen* game = nullptr;
};
