// SPDX-License-Identifier: MIT
// A short notice drawn over whatever screen shows, in the game's own font on a dark band at the
// bottom, for a few seconds: what start-up has to tell the player (no sound device) without
// stopping the game as a system message box would. The frame loop steps and draws it.
#pragma once
#include <string>

class Sprite;

inline constexpr int NOTICE_MS = 6000;

void showNotice(const char* text, int ms = NOTICE_MS);
// Advances the notice by one step; true when it has just ended (the picture must be redrawn).
bool stepNotice(int ms);
void drawNotice(Sprite* target);
// The notice showing now; empty when none.
const std::string& noticeText();
void clearNotice();
