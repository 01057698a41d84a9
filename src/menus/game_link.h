// SPDX-License-Identifier: MIT
// What the menus need from the game screen, which lies above them: start a mode, continue the
// quest, save the progress, a new player's tips, a declined question. Every hook is pure: the
// game side must answer each one. The game side implements it and the application installs it at
// start-up; until then gameLink() is null and the menus that need it do nothing.
#pragma once

class GameLink {
 public:
  virtual ~GameLink() = default;
  // The main menu's mode buttons, called after it made the "game" menu current.
  virtual void startPuzzle() = 0;
  virtual void startAction() = 0;
  virtual void startCube() = 0;
  // The continue dialog, with level 1: goes on from the saved quest progress.
  virtual void startQuest(int level) = 0;
  // The pause menu's "main menu" button saves before it asks for confirmation.
  virtual void saveProgress() = 0;
  // A new player was added (and is now PlayerName): the tips are on, none shown yet.
  virtual void enableTips() = 0;
  // The continue dialog was answered with cancel: the quest map stops asking.
  virtual void continueDeclined() = 0;
};

// Borrowed: the installer keeps the object alive while it is installed (null uninstalls).
GameLink* gameLink();
void setGameLink(GameLink* link);
