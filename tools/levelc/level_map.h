// The binary level map: placement of the board on screen, the checks every shipped map must pass,
// and the writer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "level_source.h"

namespace levelc {

// Where the cells of a board may lie on the 800x600 screen so that the cells and the 48-pixel
// border around them stay on the mode's backdrop (15..635 x 15..585), clear of the time bar
// (y 535) where the mode shows one, and right of the episode picture in quest mode.
struct CellArea {
  int left, top, right, bottom;  // pixels, right and bottom exclusive
};
CellArea cellAreaFor(Mode mode);

// Sets x0, y0 so that the existing cells sit centred in the mode's area (unless the source gave
// an origin). False with a message when the cells cannot fit.
bool placeBoard(LevelDef& level, std::string& error);

// Checks the rules a shipped map must keep; appends one message per fault.
void checkLevel(const LevelDef& level, std::vector<std::string>& faults);

// The map a level compiles to, and its file bytes.
LevelMap levelMapOf(const LevelDef& level);
std::vector<uint8_t> encodeMap(const LevelDef& level);

}  // namespace levelc
