// SPDX-License-Identifier: MIT
// profiles.ini made of arbitrary bytes, through the players' list alone: the list is read, every
// one of its first players chosen, one added and the last ones deleted. After every change the
// list read back from the file written is the list in memory, the current player names its row,
// and no file lies outside the game folder's data\profiles\ folder or profiles.ini.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "menus/profile_book.h"
#include "platform/headless/headless_platform.h"
#include "shell/app_state.h"
#include "shell/files.h"
#include "shell/ini.h"

namespace {

std::vector<std::string> names(const ProfileBook& book) {
  std::vector<std::string> list;
  for (int i = 0; i < book.count(); ++i) list.push_back(book.name(i));
  return list;
}

// The list as profiles.ini holds it now.
std::vector<std::string> namesOnDisk() {
  iniRelease();
  ProfileBook fresh;
  fresh.load();
  return names(fresh);
}

void checkList(const ProfileBook& book) {
  if (namesOnDisk() != names(book)) std::abort();
  if (CurrentProfile >= book.count() || CurrentProfile < -1) std::abort();
  if (CurrentProfile >= 0 && PlayerName.view() != book.name(CurrentProfile)) std::abort();
}

// Every file under the game folder must be one the players' list may write.
void checkFiles(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const auto rel = entry.path().lexically_relative(folder).generic_string();
    if (entry.is_directory()) {
      if (rel != "data" && rel != "data/profiles") std::abort();
    } else if (rel != "profiles.ini" && rel != "gerr.log" && rel.rfind("data/profiles/", 0) != 0) {
      std::abort();
    } else if (rel.rfind("data/profiles/", 0) == 0 &&
               rel.find('/', sizeof "data/profiles/" - 1) != std::string::npos) {
      std::abort();
    }
  }
}

// Empties the game folder of the previous input's files.
void emptyFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  std::filesystem::create_directories(folder / "data" / "profiles", ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A refused player is told in a message box: the headless platform takes it.
  setPlatform(std::make_unique<HeadlessPlatform>());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& folder = fuzz_folder::setUp("profiles_ini");
  emptyFolder(folder);
  iniRelease();
  if (fileWriteAll(PROFILES_INI, {data, size}) != 0) return 0;
  // The game's start-up reading of the current player.
  CurrentProfile = iniGetInt(PROFILES_INI, "main", "current");
  PlayerName.clear();

  ProfileBook book;
  book.load();
  // Bounded so that a long list stays quick: each change rewrites the whole file.
  const int chosen = std::min(book.count(), 6);
  for (int row = 0; row < chosen; ++row)
    if (book.choose(row)) checkList(book);
  bool created = false;
  if (book.add("Fuzz", created) >= 0) checkList(book);
  for (int left = 4; left > 0 && book.count() > 0; --left) {
    book.remove(book.count() - 1);
    checkList(book);
  }
  checkFiles(folder);
  return 0;
}
