// SPDX-License-Identifier: MIT
// The game's shipped data for tests: a folder of this test program's own, made once per process,
// holding what an installed game ships (data/ without the players' progress, and the shipped
// game.ini). The build's game folder is also where a player plays (./play): what a player makes
// there (profiles.ini, game.ini, data/profiles/, gerr.log) must never reach a test, nor be
// touched by one.
//
// The files are hard links to the build's (a copy where the file system refuses links): the game
// never changes a file in place, it replaces it through a rename in its own game folder, so
// neither side can change the other's. PLOKS_TEST_GAME_DIR in the environment names another
// built game folder to take them from (the test that plays on a player's folder uses it).
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace shipped_detail {

namespace fs = std::filesystem;

inline bool isPlayersFolder(const fs::path& relative) {
  auto part = relative.begin();
  if (part == relative.end() || part->string() != "data" || ++part == relative.end()) return false;
  std::string name = part->string();
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return name == "profiles";
}

inline void linkOrCopy(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_hard_link(from, to, ec);
  if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// Removes the folder when the process that made it ends (not in forked children).
struct ShippedFolder {
  fs::path path;
  pid_t owner = 0;
  ~ShippedFolder() {
    std::error_code ec;
    if (!path.empty() && ::getpid() == owner) fs::remove_all(path, ec);
  }
};

inline ShippedFolder makeShippedFolder() {
  const char* override = std::getenv("PLOKS_TEST_GAME_DIR");
  const fs::path built = override && *override ? fs::path(override) : fs::path(PLOKS_GAME_DIR);
  std::string pattern = (fs::temp_directory_path() / "ploks-shipped-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  ShippedFolder folder{pattern, ::getpid()};
  const fs::path data = built / "data";
  std::error_code ec;
  fs::create_directories(folder.path / "data");
  for (auto it = fs::recursive_directory_iterator(data, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    const fs::path relative = fs::relative(it->path(), built);
    if (isPlayersFolder(relative)) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory()) fs::create_directories(folder.path / relative);
    else if (it->is_regular_file()) linkOrCopy(it->path(), folder.path / relative);
  }
  fs::create_directories(folder.path / "data" / "profiles");
  fs::copy_file(PLOKS_SHIPPED_GAME_INI, folder.path / "game.ini");
  return folder;
}

}  // namespace shipped_detail

// The folder (made at the first call); read-only by agreement: tests write into their sandbox.
inline const std::filesystem::path& shippedGameData() {
  static const shipped_detail::ShippedFolder folder = shipped_detail::makeShippedFolder();
  return folder.path;
}
