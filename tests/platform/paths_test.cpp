// SPDX-License-Identifier: MIT
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

class Paths : public testing::Test {
 protected:
  void SetUp() override {
    base = fs::current_path() / "paths_sandbox";
    fs::remove_all(base);
    game = base / "game";
    shipped = base / "shipped";
    for (const char* f : {"game/Data/Back/Puzzle.JPG", "game/Data/menu/logo.ini", "game/AB.txt",
                          "game/ab.TXT", "game/ab.txt", "game/Xy.txt", "game/xY.txt",
                          "shipped/data/menu/logo.ini", "shipped/data/fonts/combo.jpg"}) {
      fs::create_directories((base / f).parent_path());
      std::ofstream(base / f) << f;
    }
    paths::setRoots(game, shipped);
  }
  void TearDown() override { paths::setRoots("."); }
  fs::path base, game, shipped;
};

TEST_F(Paths, ReadsFoldAsciiCaseAndBreakTies) {
  const struct {
    const char* asked;
    fs::path found;
  } cases[] = {
      {"DATA\\BACK\\puzzle.jpg", game / "Data/Back/Puzzle.JPG"},
      {"data/back//./PUZZLE.jpg", game / "Data/Back/Puzzle.JPG"},
      {"ab.txt", game / "ab.txt"},  // the exact spelling wins
      {"Ab.txt", game / "AB.txt"},  // else the lowest in byte order
      {"XY.TXT", game / "Xy.txt"},
      {"data\\menu\\LOGO.ini", game / "Data/menu/logo.ini"},         // the game folder first
      {"DATA\\fonts\\Combo.jpg", shipped / "data/fonts/combo.jpg"},  // then the installed data
      {"data\\nothing.ini", {}},
      {"data\\menu", {}},  // a folder is not a file
      {"", {}},
      {"dat\xC4\xB1\\menu\\logo.ini", {}},  // no folding beyond ASCII
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(paths::resolveRead(c.asked), c.found);
  }
}

// An installed game keeps game.ini in the player's settings folder: reads, writes and deletes of
// that one name go there, falling back to the shipped copy for reads; every other name stays.
TEST_F(Paths, APlacedFileLivesInItsOwnFolder) {
  const fs::path config = base / "config";
  fs::create_directories(config);
  std::ofstream(shipped / "game.ini") << "shipped";
  paths::placeFile("game.ini", config);
  EXPECT_EQ(paths::resolveRead("GAME.INI"), shipped / "game.ini");  // none of the player's yet
  EXPECT_EQ(paths::resolveWrite("Game.ini"), config / "Game.ini");
  std::ofstream(config / "game.ini") << "player";
  EXPECT_EQ(paths::resolveRead("game.ini"), config / "game.ini");
  EXPECT_EQ(paths::resolveWrite("GAME.INI"), config / "game.ini");
  EXPECT_EQ(paths::resolveWrite("data\\game.ini"), game / "Data/game.ini");  // only the top name
  EXPECT_EQ(paths::resolveWrite("profiles.ini"), game / "profiles.ini");
  EXPECT_TRUE(paths::deleteFile("game.ini"));
  EXPECT_FALSE(fs::exists(config / "game.ini"));
  EXPECT_TRUE(fs::exists(shipped / "game.ini"));
  paths::setRoots(game, shipped);  // forgets the place
  EXPECT_EQ(paths::resolveWrite("game.ini"), game / "game.ini");
}

TEST_F(Paths, WritesStayInTheGameFolder) {
  EXPECT_EQ(paths::resolveWrite("data\\BACK\\new.tga"), game / "Data/Back/new.tga");
  EXPECT_EQ(paths::resolveWrite("DATA\\back\\puzzle.jpg"), game / "Data/Back/Puzzle.JPG");
  EXPECT_EQ(paths::resolveWrite("data\\profiles\\bob.sav"), game / "Data/profiles/bob.sav");
  EXPECT_EQ(paths::resolveWrite("data\\fonts\\combo.jpg"), game / "Data/fonts/combo.jpg");
  using namespace std::string_view_literals;
  for (std::string_view refused :
       {"..\\x"sv, "data\\..\\..\\x"sv, "/etc/passwd"sv, "\\x"sv, "C:\\x"sv, "c:x"sv, ""sv,
        "..\0x"sv, "ab.txt\0"sv, "\0"sv, "data\\menu\\logo.ini\0..\\x"sv}) {
    SCOPED_TRACE(testing::PrintToString(std::string(refused)));
    EXPECT_TRUE(paths::resolveWrite(refused).empty());
    EXPECT_FALSE(paths::deleteFile(refused));
    EXPECT_TRUE(paths::refusedForWriting(refused));
  }
  // A NUL refuses reads as well: the name the host would see is not the name asked for.
  EXPECT_TRUE(paths::resolveRead("ab.txt\0.sav"sv).empty());
  EXPECT_TRUE(fs::exists(game / "ab.txt"));
}

TEST_F(Paths, DeleteRemovesOnlyTheGameFolderCopy) {
  EXPECT_TRUE(paths::deleteFile("DATA\\MENU\\logo.ini"));
  EXPECT_FALSE(fs::exists(game / "Data/menu/logo.ini"));
  EXPECT_TRUE(fs::exists(shipped / "data/menu/logo.ini"));
  EXPECT_TRUE(paths::deleteFile("data\\fonts\\combo.jpg"));  // only in the installed data: kept
  EXPECT_TRUE(fs::exists(shipped / "data/fonts/combo.jpg"));
  EXPECT_TRUE(paths::deleteFile("missing.sav"));  // missing is no error
}

}  // namespace
