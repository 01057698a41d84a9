// SPDX-License-Identifier: MIT
#include "menus/game_link.h"

namespace {
// Null until setGameLink installs a link; this file does not own it.
GameLink* installed = nullptr;
}

GameLink* gameLink() { return installed; }
void setGameLink(GameLink* link) { installed = link; }
