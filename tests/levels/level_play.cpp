// SPDX-License-Identifier: MIT
// Reading the compiled maps.
#include "level_play.h"

#include <fstream>
#include <iterator>
#include <string>

#include "support/shipped_game.h"

namespace levels {

// Reads the whole file as bytes from the shipped game's levels folder; a file that cannot be
// opened yields an empty vector.
std::vector<uint8_t> mapBytes(const std::string& name) {
  std::ifstream in(shippedGameData().string() + "/data/levels/" + name + ".map", std::ios::binary);
  if (!in) return {};
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<LevelMap> loadMap(const std::string& name) {
  std::vector<uint8_t> bytes = mapBytes(name);
  // A missing or empty file gives no map without parsing; otherwise the parser decides.
  if (bytes.empty()) return std::nullopt;
  return parseLevelMap(bytes);
}

}  // namespace levels
