// SPDX-License-Identifier: MIT
// Game screen tests: a sandbox game folder over the build's game folder (levels, art, sounds),
// the headless platform, the image registry and the effect manager, and one GameScreen made
// directly (no menu manager: the menus it would open are simply not there). The player is "Ann".
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/effects.h"
#include "game/game_screen.h"
#include "graphics/graph.h"
#include "graphics/image_registry.h"
#include "graphics/sprite.h"
#include "platform/headless/headless_platform.h"
#include "shell/app_state.h"
#include "shell/failure_log.h"
#include "shell/game_random.h"
#include "support/sandbox.h"
#include "support/shipped_game.h"

class GameScreenTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    paths::setRoots(root, shippedGameData());
    setPlatform(std::make_unique<HeadlessPlatform>());
    failureLogSetPath("gerr.log");
    currentPixelFormat = PixelFormatTable[0];
    imageRegistry().create();
    createEffectManager();
    PlayerName.assign("Ann");
    RandSeed = 12345;
    put("data/profiles/.keep", "");
    screen = makeScreen();
  }
  void TearDown() override {
    screen.reset();
    destroyEffectManager();
    imageRegistry().destroyAll();
    failureLogClose();
    setPlatform(nullptr);
    Sandbox::TearDown();
  }

  // A new screen, as a new run of the program makes it.
  std::unique_ptr<GameScreen> makeScreen() {
    auto g = std::make_unique<GameScreen>();
    g->load("data\\menu\\game.ini", "main");
    return g;
  }

  // Steps the screen until it has started, saved and shown its intro, so the board plays.
  void enterLevel(GameScreen& g) {
    for (int s = 0; s < 40 && !g.levelSaved; ++s) g.update(20);
    ASSERT_TRUE(g.levelSaved);
  }

  // Clicks cell a then cell b through the screen's input, and steps until the board is still.
  void playMove(GameScreen& g, int a, int b) {
    for (int cell : {a, b}) {
      const uint32_t at = static_cast<uint32_t>(g.board.centreX(cell)) |
                          static_cast<uint32_t>(g.board.centreY(cell)) << 16;
      g.mouseMove(0, at);
      g.keyDown(1, at);
      g.keyUp(1, at);
    }
    for (int s = 0; s < 1000; ++s) {
      g.update(20);
      if (g.board.lastStepStill || g.board.levelFinished || g.board.timeUp) break;
    }
  }

 public:
  // Every plok kind, row by row ('.' for an empty cell, '#' for a hole).
  static std::string boardKinds(const Board& b) {
    std::string text;
    for (int i = 0; i < b.count; ++i) {
      if (!b.cells[static_cast<size_t>(i)].exists) text += '#';
      else if (!b.plokAt(i)) text += '.';
      else text += static_cast<char>('a' + b.kindAt(i));
    }
    return text;
  }

 protected:
  std::unique_ptr<GameScreen> screen;
};
