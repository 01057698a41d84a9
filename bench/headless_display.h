// SPDX-License-Identifier: MIT
// The set-up the menu benchmarks share: the headless platform, `folder` as the game folder over
// the built game data, the display, the two menu fonts and the effect manager.
#pragma once
#include <filesystem>
#include <memory>

#include "effects/effects.h"
#include "graphics/font.h"
#include "graphics/graph.h"
#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "shell/app_state.h"
#include "shell/game_random.h"

inline HeadlessPlatform* startHeadlessDisplay(const std::filesystem::path& folder) {
  auto owned = std::make_unique<HeadlessPlatform>();
  HeadlessPlatform* fake = owned.get();
  setPlatform(std::move(owned));
  paths::setRoots(folder, PLOKS_GAME_DIR);
  fillAngleTables();
  InitDisplay(800, 600, 16, 0);
  FontMenu = LoadFont("DATA\\fonts\\fontmenu.tga");
  FontStatic = LoadFont("DATA\\fonts\\fontStatic.tga");
  createEffectManager();
  return fake;
}
