// SPDX-License-Identifier: MIT
// Level files on disk, through the game's paths.
#include <string>

#include "board/board.h"
#include "board/level_file.h"
#include "board/simulation.h"
#include "shell/failure_log.h"
#include "shell/files.h"

namespace {
constexpr const char* LOG_SOURCE = "board";
}

// An unreadable file returns false and leaves the board unchanged.
bool Board::loadLevel(std::string_view path) {
  std::optional<LevelMap> map = readLevelMapFile(path);
  if (!map) return false;
  applyLevelMap(*map, path);
  return true;
}

int Board::saveLevel(std::string_view path) const {
  std::string name(path);
  std::vector<uint8_t> bytes = serializeLevelMap(*this);
  // Returns the write's result, passed through GCHECK, as an int.
  return static_cast<int>(GCHECK(fileWriteAll(name.c_str(), bytes)));
}

// Reads the file the same way but hands the map to the simulation's own loader.
bool Simulation::loadLevelFile(std::string_view path) {
  std::optional<LevelMap> map = readLevelMapFile(path);
  if (!map) return false;
  loadLevelMap(*map);
  return true;
}
