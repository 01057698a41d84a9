// SPDX-License-Identifier: MIT
// The players' list: the names of profiles.ini in list order, and the operations that create,
// choose and delete players. Every change is one atomic replacement of profiles.ini, and the
// stored `current` always names the row of PlayerName (-1 when there is no player). Main thread
// only.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "shell/game_files.h"

class ProfileBook {
 public:
  // Reads [users] 0, 1, 2, ... up to the first missing or empty name; there is no upper bound.
  void load();
  // Start-up: load, then the stored `current` becomes PlayerName and CurrentProfile only when
  // usable() accepts it; otherwise there is no current player (-1, empty name) and the main menu
  // asks for one. Nothing is written.
  void loadAtStartup();

  int count() const { return static_cast<int>(names_.size()); }
  const std::string& name(int index) const { return names_[static_cast<size_t>(index)]; }
  // The first profile of that name ignoring ASCII case, or -1.
  int find(std::string_view name) const;
  // A profile can be played when its name can name its files and no earlier profile has the
  // same name in other capitals (both would share one set of files). Refused profiles stay on
  // the list and in profiles.ini untouched.
  bool usable(int index) const;

  // Makes a profile current: PlayerName, CurrentProfile and the stored current (the whole list is
  // written, so a list whose last save failed reaches the disk with it). A profile that cannot be
  // played is refused (false, nothing changes; the player is told).
  bool choose(int index);
  // Adds a player, or chooses the existing one of that name in any capitals. Returns its index,
  // or -1 when the name is refused. `created` tells whether a new row was added. A list that
  // could not be saved is written whole at the next change of the current player.
  int add(std::string_view name, bool& created);
  // Removes a player and then the files of its progress. The current player's removal leaves no
  // current player; the removal of an earlier row moves the current index with its player. When
  // profiles.ini cannot be written nothing changes and no file is deleted.
  bool remove(int index);

  // Rewrites profiles.ini from the list with current = CurrentProfile: 0, or -1 when the file
  // could not be written (the old file then stays as it was and the player is told). After a
  // failure every later change, a choice too, writes the whole list again.
  [[nodiscard]] int save();

 private:
  // After every change of the names: which of them are refused.
  void checkNames();

  std::vector<std::string> names_;
  std::vector<bool> refused_;
  bool unsaved_ = false;  // the last save failed: profiles.ini may lack what the list holds
};

// A typed name as it will be stored: leading blanks and '=' are dropped, because the INI reader
// would drop them when the name is read back. Empty when nothing is left.
std::string_view trimTypedName(std::string_view typed);
