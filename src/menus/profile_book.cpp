// SPDX-License-Identifier: MIT
#include "menus/profile_book.h"

#include <cstdio>

#include "menus/save_failure.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/failure_log.h"
#include "shell/fixed_string.h"
#include "shell/ini.h"
#include "shell/profile_paths.h"

namespace {

constexpr const char* LOG_SOURCE = "profiles";

// Deletes the files of one player's progress, in the order PROFILE_FILE_SUFFIXES lists them.
void deleteProfileFiles(const ProfileFiles& files) {
  // A name that could leave the profiles folder deletes nothing.
  if (GCHECK(!files.usable())) return;
  for (const char* suffix : PROFILE_FILE_SUFFIXES) GCHECK(!paths::deleteFile(files.path(suffix)));
}

}  // namespace

std::string_view trimTypedName(std::string_view typed) {
  while (!typed.empty() && (typed.front() == ' ' || typed.front() == '=' || typed.front() == '\t'))
    typed.remove_prefix(1);
  return typed;
}

void ProfileBook::load() {
  names_.clear();
  for (int i = 0;; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "%d", i);
    const char* name = iniGetString(PROFILES_INI, "users", key);
    if (!*name) break;
    names_.emplace_back(name);
  }
  checkNames();
}

void ProfileBook::loadAtStartup() {
  load();
  const int stored = iniGetInt(PROFILES_INI, "main", "current");
  CurrentProfile = -1;
  PlayerName.clear();
  // Only a profile this book would let the player choose becomes current; the list and every
  // player's files stay as they are either way.
  if (!usable(stored)) return;
  CurrentProfile = stored;
  PlayerName.assign(name(stored));
}

int ProfileBook::find(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (equalsNoCase(names_[i], name)) return static_cast<int>(i);
  return -1;
}

void ProfileBook::checkNames() {
  std::vector<std::string_view> views(names_.begin(), names_.end());
  refused_ = refusedProfileNames(views);
}

bool ProfileBook::usable(int index) const {
  return index >= 0 && index < count() && !refused_[static_cast<size_t>(index)];
}

bool ProfileBook::choose(int index) {
  if (!usable(index)) {
    if (hasPlatform())
      platform().messageBox("player refused",
                            "This player's name cannot name a file of the game (or another "
                            "player has it in other capitals). Rename it in profiles.ini.");
    return false;
  }
  PlayerName.assign(name(index));
  if (CurrentProfile == index && !unsaved_) return true;
  CurrentProfile = index;
  // The whole list, not only the current key: after a save that failed (a new player on a full
  // disk) profiles.ini lacks rows that `current` may name. When this save fails too the player
  // has been told, the choice holds for this session and the next change tries again.
  (void)save();
  return true;
}

int ProfileBook::add(std::string_view typed, bool& created) {
  created = false;
  std::string_view name = trimTypedName(typed);
  // Typed names pass the same rule as every other profile name.
  if (!isSafeProfileName(name)) return -1;
  int existing = find(name);
  if (existing >= 0) return choose(existing) ? existing : -1;
  // Files under a name nobody has are left from a deletion the game was killed in the middle
  // of (the list is saved before the files go): a new player starts afresh.
  deleteProfileFiles(ProfileFiles(name));
  names_.emplace_back(name);
  checkNames();
  created = true;
  int index = count() - 1;
  PlayerName.assign(name);
  CurrentProfile = index;
  // A failed save keeps the new player for this session (the player has been told): undoing the
  // add would leave a first player no way into the game on a folder that cannot be written.
  // Every later change writes the whole list again, so the player reaches the disk with the
  // first save that works.
  (void)save();
  return index;
}

bool ProfileBook::remove(int index) {
  if (index < 0 || index >= count()) return false;
  int oldCurrent = CurrentProfile;
  // Only a playable profile owns its files: a second spelling of an earlier name shares them.
  const bool ownsFiles = usable(index);
  std::string removed = names_[static_cast<size_t>(index)];
  names_.erase(names_.begin() + index);
  checkNames();
  if (CurrentProfile == index) CurrentProfile = -1;
  else if (CurrentProfile > index) --CurrentProfile;
  if (save() != 0) {
    // Keep the player on the list and on disk: nothing is lost.
    names_.insert(names_.begin() + index, std::move(removed));
    checkNames();
    CurrentProfile = oldCurrent;
    return false;
  }
  if (CurrentProfile == -1) PlayerName.clear();
  if (ownsFiles) deleteProfileFiles(ProfileFiles(removed));
  return true;
}

int ProfileBook::save() {
  iniBeginBatch();
  iniPutEmpty(PROFILES_INI);
  iniPutInt(PROFILES_INI, "main", "current", CurrentProfile);
  for (size_t i = 0; i < names_.size(); ++i) {
    char key[24];
    std::snprintf(key, sizeof key, "%zu", i);
    iniPutString(PROFILES_INI, "users", key, names_[i].c_str());
  }
  unsaved_ = iniEndBatch() != 0;
  if (!unsaved_) return 0;
  // The cache holds the text that was not written; read the file again from disk.
  iniRelease();
  reportSaveFailure(PROFILES_INI);
  return -1;
}
