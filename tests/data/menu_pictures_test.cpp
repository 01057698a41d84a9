// SPDX-License-Identifier: MIT
// The documented menu pictures: docs/menus/ holds, for every menu file in data/menu/, the game's
// own picture of that menu (scripts/menu_shots.sh writes them all), so a new menu file cannot
// come without its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// PLOKS_TEST_DATA is a folder three levels below the source tree's root.
fs::path sourceRoot() {
  return fs::path(PLOKS_TEST_DATA).parent_path().parent_path().parent_path();
}

bool isPng(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> head(8);
  if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) return false;
  const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
  return std::equal(head.begin(), head.end(), signature);
}

TEST(MenuPictures, EveryMenuFileHasItsPictureInTheDocs) {
  const fs::path menus = sourceRoot() / "data" / "menu";
  const fs::path docs = sourceRoot() / "docs" / "menus";
  int menuFiles = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(menus)) {
    if (entry.path().extension() != ".ini") continue;
    ++menuFiles;
    const fs::path picture = docs / (entry.path().stem().string() + ".png");
    EXPECT_TRUE(isPng(picture)) << picture << " is missing (scripts/menu_shots.sh draws it)";
  }
  EXPECT_GE(menuFiles, 30);  // the folder was found and read
}

}  // namespace
