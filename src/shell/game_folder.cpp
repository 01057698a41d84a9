// SPDX-License-Identifier: MIT
#include "shell/game_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

// The game's folder in an XDG base directory: the variable when it holds an absolute path (the
// base-directory rules ignore a relative one), else its default under the home folder;
// empty without either (the file then stays in the data folder).
fs::path xdgFolder(const std::string& value, const std::string& home, const char* underHome) {
  if (!value.empty() && fs::path(value).is_absolute()) return fs::path(value) / "ploks";
  if (!home.empty()) return fs::path(home) / underHome / "ploks";
  return {};
}

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The home folder of the user running the game, from the password database.
std::string homeFromPasswordDatabase() {
  const passwd* entry = getpwuid(getuid());
  return (entry && entry->pw_dir) ? entry->pw_dir : "";
}

// Moves `from` to `to`; across file systems it copies to a temporary beside `to`, renames that
// into place and only then removes `from`, so an interruption leaves a whole file somewhere.
void moveFile(const fs::path& from, const fs::path& to, bool keepSource) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  if (!keepSource) {
    fs::rename(from, to, ec);
    if (!ec) return;
  }
  fs::path temp = to;
  temp += ".moving";
  if (!fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec)) return;
  fs::rename(temp, to, ec);
  if (ec) {
    fs::remove(temp, ec);
    return;
  }
  if (!keepSource) fs::remove(from, ec);
}

}  // namespace

GameFolders decideGameFolders(const fs::path& executable, const PlayerEnvironment& env,
                              const fs::path& workingFolder) {
  std::error_code ec;
  fs::path exeFolder = executable.parent_path();
  if (!exeFolder.empty() && fs::is_directory(exeFolder / "data", ec)) return {exeFolder, {}, {}, {}};
  fs::path installed = exeFolder.parent_path() / "share" / "ploks";
  if (!exeFolder.empty() && fs::is_directory(installed / "data", ec)) {
    fs::path data = xdgFolder(env.xdgDataHome, env.home, ".local/share");
    // Without any home the installed data is still read; what the game writes goes to the
    // working folder.
    if (data.empty()) return {workingFolder, installed, {}, {}};
    return {data, installed, xdgFolder(env.xdgConfigHome, env.home, ".config"),
            xdgFolder(env.xdgStateHome, env.home, ".local/state")};
  }
  return {workingFolder, {}, {}, {}};
}

void moveEarlierLayout(const GameFolders& folders) {
  if (folders.readOnly.empty()) return;
  std::error_code ec;
  const bool isThisInstall = fs::equivalent(folders.writable, folders.readOnly, ec) ||
                             fs::weakly_canonical(folders.writable, ec) ==
                                 fs::weakly_canonical(folders.readOnly, ec);
  const bool holdsAnInstall = fs::is_directory(folders.writable / "data" / "menu", ec);
  const struct {
    const char* name;
    const fs::path& to;
    bool shipped;  // an installation puts this file there too
  } moves[] = {{"game.ini", folders.config, true}, {"gerr.log", folders.state, false}};
  for (const auto& m : moves) {
    if (m.to.empty() || (m.shipped && isThisInstall)) continue;
    const fs::path from = folders.writable / m.name;
    if (!fs::is_regular_file(from, ec) || fs::exists(m.to / m.name, ec)) continue;
    moveFile(from, m.to / m.name, m.shipped && holdsAnInstall);
  }
}

GameFolders setupGameFolders() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  PlayerEnvironment env{environmentValue("HOME"), environmentValue("XDG_DATA_HOME"),
                        environmentValue("XDG_CONFIG_HOME"), environmentValue("XDG_STATE_HOME")};
  if (env.home.empty() || !fs::path(env.home).is_absolute()) env.home = homeFromPasswordDatabase();
  GameFolders folders = decideGameFolders(ec ? fs::path() : exe, env, fs::current_path(ec));
  if (!folders.readOnly.empty()) {
    moveEarlierLayout(folders);
    fs::create_directories(folders.writable / "data" / "profiles", ec);
  }
  paths::setRoots(folders.writable, folders.readOnly);
  const std::pair<const char*, const fs::path&> placed[] = {{"game.ini", folders.config},
                                                             {"gerr.log", folders.state}};
  for (const auto& [name, folder] : placed) {
    if (folder.empty()) continue;
    fs::create_directories(folder, ec);
    paths::placeFile(name, folder);
  }
  return folders;
}
