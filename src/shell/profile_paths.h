// SPDX-License-Identifier: MIT
// The files of a player's profile, "data\profiles\<name><suffix>": one place builds every such
// path and refuses a name that could leave the profiles folder. It sits low enough for every
// screen that touches profile files (the profile menus delete them, the game reads and writes
// them).
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Every file a profile may own: the progress file and the board snapshots of quest, action, cube.
inline constexpr std::array<const char*, 4> PROFILE_FILE_SUFFIXES = {".sav", "quest.map",
                                                                     "action.map", "cube.map"};

// True for \ / : * ? " < > |, the signs a file name may not hold.
bool isFileNameSign(unsigned char c);
// False for a name that could leave the profiles folder or alias another file: empty, longer
// than 63 bytes, "." or "..", or holding \ / : * ? " < > | or a byte below 32.
bool isSafeProfileName(std::string_view name);

// The files of one player, built from the player's name: "data\profiles\<name><suffix>". Every
// call that reads, writes or deletes a profile's files takes this type, and it is made only
// explicitly from a name, so a name cannot be handed where a path is meant, nor a path where a
// name is meant. A refused name (isSafeProfileName) gives no paths at all.
class ProfileFiles {
 public:
  explicit ProfileFiles(std::string_view playerName);

  bool usable() const { return usable_; }
  std::string_view playerName() const { return name_; }
  // The file of a suffix (".sav", "quest.map", ...); empty for a refused name.
  std::string path(std::string_view suffix) const;
  // The progress file, "<name>.sav"; empty for a refused name.
  std::string progress() const { return path(".sav"); }

 private:
  std::string name_;
  bool usable_ = false;
};
// The profiles of a profile list that must be refused, for the names in the list's order:
// refused[i] is true for a name isSafeProfileName refuses, or one equal, ignoring ASCII case,
// to an earlier name that was accepted. File names are matched ignoring case, so two such
// profiles would read and overwrite each other's progress and snapshots. A refused profile stays
// in the list untouched; only the first spelling of a name is ever used.
std::vector<bool> refusedProfileNames(std::span<const std::string_view> names);
