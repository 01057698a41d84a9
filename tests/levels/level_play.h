// SPDX-License-Identifier: MIT
// Shared helper of the level checks: reading the compiled maps from the game folder.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/level_file.h"
#include "board/simulation.h"

// The maps come from the level compiler, which is built with the content tools only.
#ifdef PLOKS_LEVELS_COMPILED
#define SKIP_WITHOUT_MAPS() static_cast<void>(0)
#else
#define SKIP_WITHOUT_MAPS() GTEST_SKIP() << "built without the level compiler"
#endif

namespace levels {

// The bytes of a compiled map, e.g. mapBytes("quest/level3"); empty when it is missing.
std::vector<uint8_t> mapBytes(const std::string& name);
std::optional<LevelMap> loadMap(const std::string& name);

}  // namespace levels
