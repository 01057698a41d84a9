#include "shell/game_folder.h"

#include "support/sandbox.h"

namespace {

class GameFolder : public Sandbox {};

TEST_F(GameFolder, DecidedByWhereTheExecutableLies) {
  put("build/game/data/common.ini", "");
  put("usr/share/ploks/data/common.ini", "");
  put("usr/bin/ploks", "");
  put("elsewhere/ploks", "");
  const auto r = root;
  const struct {
    std::filesystem::path exe;
    std::string xdg, home;
    std::filesystem::path writable, readOnly;
  } cases[] = {
      {r / "build/game/ploks", "", "/home/a", r / "build/game", {}},
      {r / "usr/bin/ploks", "", "/home/a", "/home/a/.local/share/ploks",
       r / "usr/bin/../share/ploks"},
      {r / "usr/bin/ploks", "/x/data", "/home/a", "/x/data/ploks", r / "usr/bin/../share/ploks"},
      {r / "usr/bin/ploks", "relative", "/home/a", "/home/a/.local/share/ploks",
       r / "usr/bin/../share/ploks"},
      {r / "elsewhere/ploks", "", "/home/a", "/work", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exe.string() + " " + c.xdg);
    GameFolders f = decideGameFolders(c.exe, c.xdg, c.home, "/work");
    EXPECT_EQ(f.writable.lexically_normal(), c.writable.lexically_normal());
    EXPECT_EQ(f.readOnly.lexically_normal(), c.readOnly.lexically_normal());
  }
}

}  // namespace
