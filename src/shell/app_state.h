// SPDX-License-Identifier: MIT
// Process-wide state that start-up reads from game.ini and the menus change while the game runs
// (full screen, cursor choice, the player's profile and the high-score table). Main thread only.
#pragma once
#include <array>
#include <cstdint>

#include "shell/fixed_string.h"
#include "shell/game_files.h"

// Window settings of game.ini [main].
extern int dwPosX;
extern int dwPosY;
extern int dwScrX;
extern int dwScrY;
extern bool bFullScreen;  // FullScreen: flipped by Alt+Enter and the options menu
// The command line's window mode for this run (--fullscreen 1, --windowed 0, -1 none): it
// overrides FullScreen at start-up, and game.ini keeps the player's own choice unless they
// switch during the run.
extern int FullScreenChoice;
extern int Color32;       // kept only to be written back
extern bool bNOTCustom;   // NOTCustom: 1 = the system cursor instead of the drawn one
extern FixedString<256> WinName;
// True while the game is active and its window not minimised; steps run only then.
extern bool bActive;

// The current profile (index in profiles.ini, -1 for none) and its name.
extern int CurrentProfile;
extern FixedString<64> PlayerName;

struct HighScoreEntry {
  FixedString<16> name;
  int32_t score = 0;
};
inline constexpr int HIGH_SCORE_COUNT = 10;
extern std::array<HighScoreEntry, HIGH_SCORE_COUNT> HighScores;

// The five fonts, loaded once at start-up (owned by the display's image registry).
class Font;
extern Font* FontMenu;
extern Font* FontStatic;
extern Font* FontDark;
extern Font* FontHelp;
extern Font* FontCombo;

// Shows or hides the system cursor, asking the platform only when the state changes. The
// remembered state starts as shown.
void ShowSystemCursor(bool show);
// Loads "DATA\game.cur" and makes it the window's cursor; the default cursor when it cannot.
void LoadGameCursor();
// Whether a game cursor is loaded (the window then uses it on every set-cursor request).
bool hasGameCursor();
// Forgets the loaded cursor and the remembered show state (at shut-down and in tests).
void resetCursorState();
