// SPDX-License-Identifier: MIT
// The game folder's own files that several modules open, spelled once. Names are game paths
// (backslashes, any case; platform/paths.h maps them to the host).
#pragma once

inline constexpr const char* GAME_INI = "game.ini";          // settings and the high-score table
inline constexpr const char* PROFILES_INI = "profiles.ini";  // the players and the current one
inline constexpr const char* LANGUAGE_INI = "data\\language.ini";   // every text the code writes
inline constexpr const char* SOUND_INI = "data\\sound\\sound.ini";  // the sound catalogue
