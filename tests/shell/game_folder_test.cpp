// SPDX-License-Identifier: MIT
#include "shell/game_folder.h"

#include "support/sandbox.h"

namespace {

namespace fs = std::filesystem;

class GameFolder : public Sandbox {};

TEST_F(GameFolder, DecidedByWhereTheExecutableLies) {
  put("build/game/data/common.ini", "");
  put("usr/share/ploks/data/common.ini", "");
  put("usr/bin/ploks", "");
  put("usr/games/ploks", "");
  put("elsewhere/ploks", "");
  const auto r = root;
  const fs::path shipped = r / "usr/bin/../share/ploks";
  const struct {
    fs::path exe;
    PlayerEnvironment env;
    fs::path writable, readOnly, config, state;
  } cases[] = {
      {r / "build/game/ploks", {"/home/a", "", "", ""}, r / "build/game", {}, {}, {}},
      {r / "usr/bin/ploks", {"/home/a", "", "", ""}, "/home/a/.local/share/ploks", shipped,
       "/home/a/.config/ploks", "/home/a/.local/state/ploks"},
      {r / "usr/games/ploks", {"/home/a", "/x/data", "/x/conf", "/x/state"}, "/x/data/ploks",
       r / "usr/games/../share/ploks", "/x/conf/ploks", "/x/state/ploks"},
      // Relative values are ignored, as the XDG base directories say.
      {r / "usr/bin/ploks", {"/home/a", "relative", "rel", "r"}, "/home/a/.local/share/ploks",
       shipped, "/home/a/.config/ploks", "/home/a/.local/state/ploks"},
      // No home at all: the installed data stays readable, writes go to the working folder.
      {r / "usr/bin/ploks", {"", "", "", ""}, "/work", shipped, {}, {}},
      {r / "usr/bin/ploks", {"", "/x/data", "", ""}, "/x/data/ploks", shipped, "", ""},
      {r / "elsewhere/ploks", {"/home/a", "", "", ""}, "/work", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exe.string() + " home=" + c.env.home + " data=" + c.env.xdgDataHome);
    GameFolders f = decideGameFolders(c.exe, c.env, "/work");
    EXPECT_EQ(f.writable.lexically_normal(), c.writable.lexically_normal());
    EXPECT_EQ(f.readOnly.lexically_normal(), c.readOnly.lexically_normal());
    EXPECT_EQ(f.config.lexically_normal(), c.config.lexically_normal());
    EXPECT_EQ(f.state.lexically_normal(), c.state.lexically_normal());
  }
}

// The earlier layout kept game.ini and gerr.log beside the saves: they move to the settings and
// state folders once, the saves stay where they are, and nothing is ever written over.
TEST_F(GameFolder, TheEarlierLayoutMovesOnceAndLosesNothing) {
  put("usr/share/ploks/data/menu/mainmenu.ini", "");
  put("usr/share/ploks/game.ini", "shipped");
  put("share/ploks/game.ini", "player's settings and scores");
  put("share/ploks/gerr.log", "old records");
  put("share/ploks/profiles.ini", "profiles");
  put("share/ploks/data/profiles/bob.sav", "progress");
  const GameFolders f{root / "share/ploks", root / "usr/share/ploks", root / "config/ploks",
                      root / "state/ploks"};
  moveEarlierLayout(f);
  EXPECT_EQ(get("config/ploks/game.ini"), "player's settings and scores");
  EXPECT_EQ(get("state/ploks/gerr.log"), "old records");
  EXPECT_FALSE(exists("share/ploks/game.ini"));
  EXPECT_FALSE(exists("share/ploks/gerr.log"));
  EXPECT_EQ(get("share/ploks/profiles.ini"), "profiles");
  EXPECT_EQ(get("share/ploks/data/profiles/bob.sav"), "progress");
  EXPECT_EQ(get("usr/share/ploks/game.ini"), "shipped");

  // A later start with another game.ini in the old place (an older copy run in between) leaves
  // both: the player's current one is never replaced.
  put("share/ploks/game.ini", "written by an older copy");
  moveEarlierLayout(f);
  EXPECT_EQ(get("config/ploks/game.ini"), "player's settings and scores");
  EXPECT_EQ(get("share/ploks/game.ini"), "written by an older copy");
}

TEST_F(GameFolder, AnInstallInTheDataFolderKeepsItsShippedSettings) {
  // Installed with the prefix ~/.local, the data folder is the installed one: its game.ini is the
  // shipped file and stays. Another installation's data there is copied, not taken away.
  put("local/share/ploks/data/menu/mainmenu.ini", "");
  put("local/share/ploks/game.ini", "shipped");
  put("local/bin/ploks", "");
  moveEarlierLayout({root / "local/share/ploks", root / "local/bin/../share/ploks",
                     root / "config/ploks", root / "state/ploks"});
  EXPECT_EQ(get("local/share/ploks/game.ini"), "shipped");
  EXPECT_FALSE(exists("config/ploks/game.ini"));

  put("usr/share/ploks/data/menu/mainmenu.ini", "");
  moveEarlierLayout(
      {root / "local/share/ploks", root / "usr/share/ploks", root / "config/ploks", root / "state/ploks"});
  EXPECT_EQ(get("local/share/ploks/game.ini"), "shipped");
  EXPECT_EQ(get("config/ploks/game.ini"), "shipped");
}

}  // namespace
