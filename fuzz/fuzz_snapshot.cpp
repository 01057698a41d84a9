// SPDX-License-Identifier: MIT
// A profile's saved board made of arbitrary bytes: resumed from its file, stepped, saved again
// through the atomic write and read back, which must give the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/level_file.h"
#include "fuzz_folder.h"
#include "game/progress_file.h"
#include "shell/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_folder::setUp("snapshot");
  std::string path;
  if (!snapshotPath(ProfileFiles("fuzz"), MODE_QUEST, path)) std::abort();
  if (fileWriteAll(path.c_str(), {data, size}) != 0) return 0;
  Board board;
  if (!board.loadLevel(path)) return 0;
  board.mode = MODE_QUEST;
  board.applyLocks();
  for (int step = 0; step < 40; ++step) board.update(20);
  if (board.saveLevel(path) != 0) std::abort();
  Board resumed;
  if (!resumed.loadLevel(path)) std::abort();
  resumed.applyLocks();
  if (serializeLevelMap(resumed) != serializeLevelMap(board)) std::abort();
  return 0;
}
