// SPDX-License-Identifier: MIT
#include "shell/app_state.h"

#include "platform/cursor_file.h"
#include "platform/platform.h"
#include "shell/files.h"

int dwPosX = 0;
int dwPosY = 0;
int dwScrX = 0;
int dwScrY = 0;
bool bFullScreen = false;
int FullScreenChoice = -1;
int Color32 = 0;
bool bNOTCustom = false;
FixedString<256> WinName;
bool bActive = true;

int CurrentProfile = 0;
FixedString<64> PlayerName;
std::array<HighScoreEntry, HIGH_SCORE_COUNT> HighScores;
Font* FontMenu = nullptr;
Font* FontStatic = nullptr;
Font* FontDark = nullptr;
Font* FontHelp = nullptr;
Font* FontCombo = nullptr;

namespace {
// Holds the last state requested, so ShowSystemCursor can skip repeated requests.
bool systemCursorShown = true;
bool gameCursorLoaded = false;
}  // namespace

void ShowSystemCursor(bool show) {
  // The state is remembered even without a platform, so a later call with the same value asks
  // nothing.
  if (show == systemCursorShown) return;
  systemCursorShown = show;
  if (hasPlatform()) platform().showSystemCursor(show);
}

void LoadGameCursor() {
  if (!hasPlatform()) return;
  // Cleared first so that any failure below leaves it false.
  gameCursorLoaded = false;
  FileBlock block;
  long length = 0;
  CursorImage image;
  if (fileReadAll("DATA\\game.cur", block, length) == 0 &&
      parseCursorFile({block.get(), static_cast<size_t>(length)}, image) &&
      platform().setCursor(image)) {
    gameCursorLoaded = true;
    return;
  }
  // A failed read, parse or setCursor ends here, with the platform's default cursor.
  platform().resetCursor();
}

bool hasGameCursor() { return gameCursorLoaded; }

void resetCursorState() {
  systemCursorShown = true;
  gameCursorLoaded = false;
}
