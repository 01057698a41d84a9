#include "shell/game_folder.h"

#include <cstdlib>
#include <system_error>

#include "platform/paths.h"

namespace fs = std::filesystem;

GameFolders decideGameFolders(const fs::path& executable, const std::string& xdgDataHome,
                              const std::string& home, const fs::path& workingFolder) {
  std::error_code ec;
  fs::path exeFolder = executable.parent_path();
  if (!exeFolder.empty() && fs::is_directory(exeFolder / "data", ec)) return {exeFolder, {}};
  fs::path installed = exeFolder.parent_path() / "share" / "ploks";
  if (!exeFolder.empty() && fs::is_directory(installed / "data", ec)) {
    fs::path dataHome;
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute()) dataHome = xdgDataHome;
    else if (!home.empty()) dataHome = fs::path(home) / ".local" / "share";
    if (!dataHome.empty()) return {dataHome / "ploks", installed};
  }
  return {workingFolder, {}};
}

GameFolders setupGameFolders() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  GameFolders folders = decideGameFolders(ec ? fs::path() : exe, xdg ? xdg : "", home ? home : "",
                                          fs::current_path(ec));
  if (!folders.readOnly.empty()) fs::create_directories(folders.writable / "data" / "profiles", ec);
  paths::setRoots(folders.writable, folders.readOnly);
  return folders;
}
