// SPDX-License-Identifier: MIT
// The binary level map: placement of the board on screen, the checks every shipped map must pass,
// and the writer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "level_source.h"

namespace levelc {

// Sets x0, y0 so that the existing cells sit centred in the mode's area (board/board_area.h),
// unless the source gave an origin. False with a message when the cells cannot fit.
bool placeBoard(LevelDef& level, std::string& error);

// Checks the rules a shipped map must keep; appends one message per fault.
void checkLevel(const LevelDef& level, std::vector<std::string>& faults);

// The map a level compiles to, and its file bytes.
LevelMap levelMapOf(const LevelDef& level);
std::vector<uint8_t> encodeMap(const LevelDef& level);

}  // namespace levelc
