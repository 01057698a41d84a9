// SPDX-License-Identifier: MIT
// Tests of the game's own menus (quest map, level intro, tips): the game-screen fixture plus a
// menu manager with the game's own table of menu classes by name (app/menu_factory.h), so that
// showMenu, openDialog and closeDialog run for real.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "app/menu_factory.h"
#include "game/level_intro.h"
#include "game/progress_file.h"
#include "game/quest_map.h"
#include "game/tip_dialog.h"
#include "game_fixture.h"
#include "menus/continue_dialog.h"
#include "menus/menu_manager.h"

class GameMenusTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    screen.reset();  // the manager makes the one game screen
    createMenuManager(CreateMenuByName);
  }
  void TearDown() override {
    destroyMenuManager();
    GameScreenTest::TearDown();
  }

  MenuManager& menus() { return menuManager(); }
  std::string current() const {
    Menu* m = menuManager().currentMenu();
    return m ? std::string(m->name.view()) : std::string();
  }
  QuestMap& showMap() {
    auto* map = dynamic_cast<QuestMap*>(menuManager().showMenu("questmap", true));
    EXPECT_NE(map, nullptr);
    return *map;
  }
  // Ann's progress file with the quest at `level` and its highest level `highest`.
  void saveQuest(int level, int highest) {
    ProgressRecord r;
    r.quest.level = level;
    r.quest.highestLevel = highest;
    r.quest.lives = 3;
    const auto bytes = serializeProgress(r);
    put("data/profiles/Ann.sav", std::string(bytes.begin(), bytes.end()));
  }
  static uint32_t point(int px, int py) {
    return static_cast<uint32_t>(px) | static_cast<uint32_t>(py) << 16;
  }
  static uint32_t centreOf(const Control& c) {
    return point(c.x + c.width / 2, c.y + c.height / 2);
  }
};
