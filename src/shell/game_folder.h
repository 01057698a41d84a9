// SPDX-License-Identifier: MIT
// Where the game keeps its files. Started from a game folder (data/ beside the executable, as in
// build/game/) the game keeps everything in that folder. Installed (the executable in <prefix>/bin
// or <prefix>/games and the data in <prefix>/share/ploks) it reads the shipped data there, never
// writes there, and keeps the player's files apart, by the XDG base directories:
//   $XDG_CONFIG_HOME/ploks/game.ini              the settings (and the high-score table, which
//                                                 the game keeps in the same file)
//   $XDG_DATA_HOME/ploks/profiles.ini, data/profiles/   the players, their progress and boards
//   $XDG_STATE_HOME/ploks/gerr.log               the failure log
// A file the player has none of yet is read from the installed data (the shipped game.ini), and
// the first write makes the player's own copy. Otherwise the game uses the working folder.
#pragma once
#include <filesystem>
#include <string>

struct GameFolders {
  std::filesystem::path writable;  // profiles.ini and data/profiles/; everything in a game folder
  std::filesystem::path readOnly;  // the installed data; empty when there is none
  std::filesystem::path config;    // game.ini of an installed game; empty: in `writable`
  std::filesystem::path state;     // gerr.log of an installed game; empty: in `writable`
};

// The environment the decision reads (empty strings when unset). `home` is $HOME, or the home
// folder of the password database when HOME is unset.
struct PlayerEnvironment {
  std::string home, xdgDataHome, xdgConfigHome, xdgStateHome;
};

// The decision, from the executable's path and the environment.
GameFolders decideGameFolders(const std::filesystem::path& executable, const PlayerEnvironment& env,
                              const std::filesystem::path& workingFolder);

// Moves the files of the earlier installed layout, which kept game.ini and gerr.log beside the
// saves in $XDG_DATA_HOME/ploks, to their folders. A file moves only when its new place has none,
// so it happens once and nothing is lost. Where that folder also holds an installed copy of the
// game (installed with the prefix ~/.local) its game.ini is the shipped one and stays; where it
// holds another installation's data, game.ini is copied, not moved.
void moveEarlierLayout(const GameFolders& folders);

// Decides from /proc/self/exe and the environment, moves the earlier layout, creates the player's
// folders when needed and sets the path roots.
GameFolders setupGameFolders();
