// SPDX-License-Identifier: MIT
// The players' list on disk: the exact bytes of profiles.ini after each change, the progress
// files a deletion removes, names that are refused, a long list and a failed write.
#include <string>
#include <vector>

#include "menus/profile_book.h"
#include "screen_fixture.h"
#include "shell/ini.h"

namespace {

class ProfileBookTest : public ScreenTest {
 protected:
  // profiles.ini with the given current index and names, as the game writes it (names in
  // reverse key order: each new key goes first in its section).
  static std::string profilesFile(int current, const std::vector<const char*>& names) {
    std::string users;
    int i = 0;
    for (const char* n : names) users = std::to_string(i++) + "=" + n + "\r\n" + users;
    return "[main]\r\ncurrent=" + std::to_string(current) + "\r\n[users]\r\n" + users;
  }
  void putProgress(const std::string& player) {
    for (const char* suffix : {".sav", "quest.map", "action.map", "cube.map"})
      put("data/profiles/" + player + suffix, "x");
  }
  int progressFiles(const std::string& player) {
    int n = 0;
    for (const char* suffix : {".sav", "quest.map", "action.map", "cube.map"})
      n += exists("data/profiles/" + player + suffix) ? 1 : 0;
    return n;
  }
  ProfileBook loaded() {
    ProfileBook book;
    book.load();
    return book;
  }
};

TEST_F(ProfileBookTest, AddsPlayersAndTheNewOneBecomesCurrent) {
  ProfileBook book = loaded();
  bool created = false;
  EXPECT_EQ(book.add("Ann", created), 0);
  EXPECT_TRUE(created);
  EXPECT_EQ(book.add("Bob", created), 1);
  EXPECT_EQ(get("profiles.ini"), profilesFile(1, {"Ann", "Bob"}));
  EXPECT_STREQ(PlayerName.c_str(), "Bob");
  EXPECT_EQ(CurrentProfile, 1);
}

TEST_F(ProfileBookTest, ANameInOtherCapitalsChoosesTheExistingPlayer) {
  // Written by hand with bare line ends: any rewrite would change the bytes.
  const std::string handMade = "[main]\ncurrent=0\n[users]\n0=Bob\n1=Ann\n";
  put("profiles.ini", handMade);
  CurrentProfile = 0;
  ProfileBook book = loaded();
  bool created = true;
  EXPECT_EQ(book.add("bob", created), 0);
  EXPECT_FALSE(created);
  EXPECT_EQ(book.count(), 2);
  EXPECT_STREQ(PlayerName.c_str(), "Bob");  // the stored spelling names the files
  EXPECT_EQ(get("profiles.ini"), handMade);

  // Another player's name makes that player current, still without a new row.
  EXPECT_EQ(book.add("ANN", created), 1);
  EXPECT_EQ(book.count(), 2);
  EXPECT_EQ(CurrentProfile, 1);
  EXPECT_STREQ(PlayerName.c_str(), "Ann");
  EXPECT_EQ(iniGetInt("profiles.ini", "main", "current"), 1);
}

TEST_F(ProfileBookTest, ChoosingWritesTheCurrentIndex) {
  put("profiles.ini", profilesFile(0, {"Ann", "Bob", "Cy"}));
  ProfileBook book = loaded();
  ASSERT_TRUE(book.choose(2));
  EXPECT_EQ(get("profiles.ini"), "[main]\r\ncurrent=2\r\n[users]\r\n2=Cy\r\n1=Bob\r\n0=Ann\r\n");
  EXPECT_STREQ(PlayerName.c_str(), "Cy");
  EXPECT_EQ(CurrentProfile, 2);
}

TEST_F(ProfileBookTest, DeletingTheCurrentPlayerLeavesNoneAndRemovesItsFiles) {
  put("profiles.ini", profilesFile(1, {"Ann", "Bob", "Cy"}));
  CurrentProfile = 1;
  PlayerName.assign("Bob");
  putProgress("Bob");
  putProgress("Ann");
  ProfileBook book = loaded();
  ASSERT_TRUE(book.remove(1));
  EXPECT_EQ(get("profiles.ini"), profilesFile(-1, {"Ann", "Cy"}));
  EXPECT_TRUE(PlayerName.empty());
  EXPECT_EQ(CurrentProfile, -1);
  EXPECT_EQ(progressFiles("Bob"), 0);
  EXPECT_EQ(progressFiles("Ann"), 4);
}

TEST_F(ProfileBookTest, DeletingAnEarlierRowMovesTheCurrentIndexWithItsPlayer) {
  put("profiles.ini", profilesFile(2, {"Ann", "Bob", "Cy"}));
  CurrentProfile = 2;
  PlayerName.assign("Cy");
  putProgress("Ann");
  ProfileBook book = loaded();
  ASSERT_TRUE(book.remove(0));
  EXPECT_EQ(get("profiles.ini"), profilesFile(1, {"Bob", "Cy"}));
  EXPECT_STREQ(PlayerName.c_str(), "Cy");
  EXPECT_EQ(CurrentProfile, 1);
  EXPECT_EQ(progressFiles("Ann"), 0);
}

TEST_F(ProfileBookTest, NamesThatCouldReachOtherFilesAreNeverUsedForFiles) {
  // Hand-edited: a name climbing out of the profiles folder, and a second spelling of Ann.
  put("profiles.ini", profilesFile(0, {"Ann", "..\\levels\\base", "aNN"}));
  put("data/levels/baseaction.map", "shipped");
  put("data/levels/basecube.map", "shipped");
  putProgress("Ann");
  PlayerName.assign("Ann");
  ProfileBook book = loaded();
  ASSERT_EQ(book.count(), 3);
  EXPECT_FALSE(book.usable(1));
  EXPECT_FALSE(book.usable(2));
  EXPECT_FALSE(book.choose(1));
  EXPECT_FALSE(book.choose(2));
  EXPECT_STREQ(PlayerName.c_str(), "Ann");
  EXPECT_EQ(headless->messageBoxes().size(), 2u);

  ASSERT_TRUE(book.remove(1));
  EXPECT_TRUE(exists("data/levels/baseaction.map"));
  EXPECT_TRUE(exists("data/levels/basecube.map"));
  // Removing the second spelling of Ann keeps Ann's files: they are Ann's.
  ASSERT_TRUE(book.remove(1));
  EXPECT_EQ(progressFiles("Ann"), 4);
  EXPECT_EQ(get("profiles.ini"), profilesFile(0, {"Ann"}));
}

TEST_F(ProfileBookTest, TypedNamesAreStoredAsTheyReadBack) {
  ProfileBook book = loaded();
  bool created = false;
  EXPECT_EQ(book.add(" =Bob", created), 0);
  EXPECT_EQ(book.add("   ", created), -1);
  EXPECT_EQ(book.add("a:b", created), -1);
  book.load();
  ASSERT_EQ(book.count(), 1);
  EXPECT_EQ(book.name(0), "Bob");
}

TEST_F(ProfileBookTest, TheListHasNoFixedLength) {
  std::string users;
  for (int i = 0; i < 25; ++i)
    users = std::to_string(i) + "=P" + std::to_string(i) + "\r\n" + users;
  put("profiles.ini", "[main]\r\ncurrent=24\r\n[users]\r\n" + users);
  CurrentProfile = 24;
  ProfileBook book = loaded();
  ASSERT_EQ(book.count(), 25);
  bool created = false;
  EXPECT_EQ(book.add("Zed", created), 25);
  book.load();
  ASSERT_EQ(book.count(), 26);
  EXPECT_EQ(book.name(0), "P0");
  EXPECT_EQ(book.name(24), "P24");
  EXPECT_EQ(book.name(25), "Zed");
}

TEST_F(ProfileBookTest, AFailedWriteTellsThePlayerAndLosesNothing) {
  const std::string before = profilesFile(0, {"Ann", "Bob"});
  put("profiles.ini", before);
  putProgress("Ann");
  PlayerName.assign("Ann");
  ProfileBook book = loaded();
  fileFailWritesAfter(0);
  EXPECT_FALSE(book.remove(0));
  EXPECT_EQ(book.count(), 2);
  EXPECT_EQ(progressFiles("Ann"), 4);
  EXPECT_STREQ(PlayerName.c_str(), "Ann");
  EXPECT_EQ(CurrentProfile, 0);
  bool created = false;
  book.add("Cy", created);
  EXPECT_EQ(get("profiles.ini"), before);
  ASSERT_EQ(headless->messageBoxes().size(), 2u);
  EXPECT_NE(headless->messageBoxes()[0].text.find("profiles.ini"), std::string::npos);
  // Once the disk takes writes again, the next change, a mere choice, writes the whole list:
  // Cy is not lost, and `current` never names a row the file lacks.
  fileFailWritesAfter(-1);
  ASSERT_TRUE(book.choose(0));
  EXPECT_EQ(get("profiles.ini"), profilesFile(0, {"Ann", "Bob", "Cy"}));
  ProfileBook again = loaded();
  ASSERT_EQ(again.count(), 3);
  EXPECT_EQ(again.name(2), "Cy");
}

// Start-up takes the stored current player only when the list would let it be chosen: a second
// spelling of an earlier name, or a name too long to be held whole (which would be cut to the
// earlier name), leaves no current player, and nothing is written.
TEST_F(ProfileBookTest, StartUpAcceptsACurrentPlayerOnlyWhenTheListDoes) {
  const std::string a63(63, 'a');
  const std::string a64 = a63 + "b";
  struct Case {
    std::vector<const char*> names;
    int current;
    const char* player;  // "" for no current player
  } cases[] = {
      {{"Ann", "Bob"}, 1, "Bob"}, {{"Ann", "ann"}, 1, ""},
      {{"Ann", "ann"}, 0, "Ann"}, {{a63.c_str(), a64.c_str()}, 1, ""},
      {{"Ann", "a/b"}, 1, ""},    {{"Ann"}, 3, ""},
      {{"Ann"}, -1, ""},          {{}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "current " << c.current << " of " << c.names.size());
    const std::string file = profilesFile(c.current, c.names);
    put("profiles.ini", file);
    iniRelease();
    PlayerName.assign("Zed");
    CurrentProfile = 5;
    ProfileBook().loadAtStartup();
    EXPECT_STREQ(PlayerName.c_str(), c.player);
    EXPECT_EQ(CurrentProfile, *c.player ? c.current : -1);
    EXPECT_EQ(get("profiles.ini"), file);
  }
}

TEST_F(ProfileBookTest, ANewPlayerDoesNotInheritTheFilesOfADeletedOne) {
  // The game was killed after the list lost Bob and before his files went.
  put("profiles.ini", profilesFile(0, {"Ann"}));
  putProgress("Ann");
  putProgress("Bob");
  ProfileBook book = loaded();
  bool created = false;
  EXPECT_EQ(book.add("bob", created), 1);
  EXPECT_TRUE(created);
  EXPECT_EQ(progressFiles("Bob"), 0);
  EXPECT_EQ(progressFiles("Ann"), 4);
}

}  // namespace
