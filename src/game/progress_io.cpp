// SPDX-License-Identifier: MIT
// Progress files on disk: read whole, written atomically through a temporary file.
#include <string>
#include <vector>

#include "board/board.h"
#include "game/progress_file.h"
#include "level_format/byte_io.h"
#include "platform/paths.h"
#include "shell/failure_log.h"
#include "shell/files.h"

namespace {

constexpr const char* LOG_SOURCE = "game";

// A missing or empty file gives the default record instead of a parse of no bytes.
ProgressRecord readProgressAt(const std::string& path) {
  const std::vector<uint8_t> bytes = readFileBytes(path);
  if (bytes.empty()) return ProgressRecord{};
  return parseProgress(bytes);
}

int writeProgressAt(const std::string& path, const ProgressRecord& record) {
  const auto bytes = serializeProgress(record);
  // The write's outcome goes through GCHECK and is returned as an int, which callers compare with
  // 0.
  return static_cast<int>(GCHECK(fileWriteAll(path.c_str(), bytes)));
}

void storeTips(ProgressRecord& record, const TipsRecord& tips) {
  record.tipsDisabled = !tips.enabled;
  record.shownTips = tips.shown;
}

// board null: the level has ended, and its snapshot goes before the progress is written, so a
// game killed in between never pairs the new progress with the ended board.
int saveProgressAndBoard(const ProfileFiles& files, BoardMode mode, const ProgressRecord& current,
                         const Board* board, const TipsRecord& tips, int& highestQuestLevel) {
  // A refused name has an empty progress path, so the save returns -1 before reading, saving or
  // deleting anything.
  const std::string path = files.progress();
  if (GCHECK(path.empty())) return -1;
  // The stored file is read first, so the blocks of other modes and the tips are carried into the
  // rewrite.
  ProgressRecord stored = readProgressAt(path);
  int highest = mergeModeBlock(stored, mode, current);
  // Only a quest save writes highestQuestLevel; for other modes the caller's variable keeps its
  // value.
  if (mode == MODE_QUEST) highestQuestLevel = highest;
  int result = 0;
  std::string snapshot;
  if (snapshotPath(files, mode, snapshot)) {
    // With a board, the snapshot is saved; without one, it is deleted. A failure sets result to
    // -1, but the progress is still written. Puzzle has no snapshot path and skips this step.
    if (board ? board->saveLevel(snapshot) != 0 : !paths::deleteFile(snapshot)) result = -1;
  }
  storeTips(stored, tips);
  // The tips are stored last, so the caller's tips replace whatever the file held.
  if (writeProgressAt(path, stored) != 0) result = -1;
  return result;
}

}  // namespace

ProgressRecord readProfileProgress(const ProfileFiles& files) {
  const std::string path = files.progress();
  if (GCHECK(path.empty())) return ProgressRecord{};
  return readProgressAt(path);
}

TipsRecord readProfileTips(const ProfileFiles& files) {
  const ProgressRecord stored = readProfileProgress(files);
  TipsRecord tips;
  // Tips are off only when the file has a tips byte that says so. A file without that byte reads
  // as tips on.
  tips.enabled = !(stored.hasTipsByte && stored.tipsDisabled);
  tips.shown = stored.shownTips;
  return tips;
}

int writeProfileTips(const ProfileFiles& files, const TipsRecord& tips) {
  const std::string path = files.progress();
  if (GCHECK(path.empty())) return -1;
  // Reading first keeps every other field of the stored progress; only the two tips fields are
  // replaced.
  ProgressRecord stored = readProgressAt(path);
  storeTips(stored, tips);
  return writeProgressAt(path, stored);
}

int saveProfileProgress(const ProfileFiles& files, BoardMode mode, const ProgressRecord& current,
                        const Board& board, const TipsRecord& tips, int& highestQuestLevel) {
  return saveProgressAndBoard(files, mode, current, &board, tips, highestQuestLevel);
}

int saveLevelEndProgress(const ProfileFiles& files, BoardMode mode, const ProgressRecord& current,
                         const TipsRecord& tips, int& highestQuestLevel) {
  // A null board tells the shared save to delete the mode's snapshot instead of writing it.
  return saveProgressAndBoard(files, mode, current, nullptr, tips, highestQuestLevel);
}

bool deleteSnapshot(const ProfileFiles& files, BoardMode mode) {
  std::string snapshot;
  // Puzzle mode and refused names have no snapshot path, so this returns false without touching
  // the disk.
  if (!snapshotPath(files, mode, snapshot)) return false;
  return paths::deleteFile(snapshot);
}
