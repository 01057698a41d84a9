// The whole game on the headless platform, for the targets that hand the game a file of the game
// folder (game.ini, profiles.ini): each input gets a fresh start in the fuzz process's own game
// folder, a few seconds of play and an orderly end. The game's content (fonts, pictures, menu
// files, sounds) is read from $PLOKS_FUZZ_GAME_DIR, a built game folder such as build/game, when
// it is set; without it the game runs without its content, as with a damaged installation.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>

#include "app/runwin.h"
#include "fuzz_folder.h"
#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "shell/app_state.h"
#include "shell/files.h"
#include "shell/ini.h"

namespace fuzz_game {

// Makes the fuzz folder the game folder (once) and empties it of the previous input's files.
inline void emptyFolder(const char* target) {
  static bool rooted = false;
  const std::filesystem::path& folder = fuzz_folder::setUp(target);
  if (!rooted) {
    const char* content = std::getenv("PLOKS_FUZZ_GAME_DIR");
    paths::setRoots(folder, content ? std::filesystem::path(content) : std::filesystem::path());
    rooted = true;
  }
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  std::filesystem::create_directories(folder / "data" / "profiles", ignored);
}

// A fresh headless platform (no queued input, no window) and no file text cached from before.
inline HeadlessPlatform& freshPlatform() {
  iniRelease();
  auto owned = std::make_unique<HeadlessPlatform>();
  HeadlessPlatform& fake = *owned;
  fake.setDesktop(1920, 1080, 32, 0xFF00);
  fake.setTickCount(1);
  setPlatform(std::move(owned));
  return fake;
}

// Writes a file of the game folder; false when it cannot be written.
inline bool put(const char* name, std::span<const uint8_t> bytes) {
  return fileWriteAll(name, bytes) == 0;
}

// The message loop for `steps` update steps of 20 ms (fewer when the game ends on the way, or
// when it is not active and nothing is queued). False once the game has ended.
inline bool run(HeadlessPlatform& fake, int steps) {
  const uint64_t target = stepsSinceStart() + static_cast<uint64_t>(steps);
  for (int guard = 0; stepsSinceStart() < target && guard < 100 * steps + 100; ++guard) {
    Message message;
    while (fake.peekMessage(message)) {
      if (message.msg == MSG_QUIT) return false;
      WindowProc(message.msg, message.wParam, message.lParam);
    }
    if (!bActive) return true;
    if (GameFrame()) WindowProc(MSG_CLOSE, 0, 0);
  }
  return true;
}

}  // namespace fuzz_game
