// Progress files on disk: read whole, written atomically through a temporary file.
#include <string>

#include "board/board.h"
#include "game/progress_file.h"
#include "platform/paths.h"
#include "shell/failure_log.h"
#include "shell/files.h"

namespace {
constexpr const char* LOG_SOURCE = "game";
}

int writeProgressFile(std::string_view path, const ProgressRecord& record) {
  if (path.empty()) return -1;
  std::string name(path);
  auto bytes = serializeProgress(record);
  return static_cast<int>(GCHECK(fileWriteAll(name.c_str(), bytes)));
}

void readTipsFlag(std::string_view path, bool& tipsEnabled) {
  ProgressRecord r = readProgressFile(path);
  if (r.hasTipsByte) tipsEnabled = !r.tipsDisabled;
}

ProgressRecord readProfileProgress(std::string_view profile) {
  std::string path;
  if (GCHECK(!profilePath(profile, ".sav", path))) return ProgressRecord{};
  return readProgressFile(path);
}

namespace {

// board null: the level has ended, and its snapshot goes before the progress is written, so a
// game killed in between never pairs the new progress with the ended board.
int saveProgressAndBoard(std::string_view profile, BoardMode mode, const ProgressRecord& current,
                         const Board* board, bool tipsEnabled, int& highestQuestLevel) {
  std::string path;
  if (GCHECK(!profilePath(profile, ".sav", path))) return -1;
  ProgressRecord stored = readProgressFile(path);
  int highest = mergeModeBlock(stored, mode, current);
  if (mode == MODE_QUEST) highestQuestLevel = highest;
  int result = 0;
  std::string snapshot;
  if (snapshotPath(profile, mode, snapshot)) {
    if (board ? board->saveLevel(snapshot) != 0 : !paths::deleteFile(snapshot)) result = -1;
  }
  stored.tipsDisabled = !tipsEnabled;
  if (writeProgressFile(path, stored) != 0) result = -1;
  return result;
}

}  // namespace

int saveProfileProgress(std::string_view profile, BoardMode mode, const ProgressRecord& current,
                        const Board& board, bool tipsEnabled, int& highestQuestLevel) {
  return saveProgressAndBoard(profile, mode, current, &board, tipsEnabled, highestQuestLevel);
}

int saveLevelEndProgress(std::string_view profile, BoardMode mode, const ProgressRecord& current,
                         bool tipsEnabled, int& highestQuestLevel) {
  return saveProgressAndBoard(profile, mode, current, nullptr, tipsEnabled, highestQuestLevel);
}

bool deleteSnapshot(std::string_view profile, BoardMode mode) {
  std::string snapshot;
  if (!snapshotPath(profile, mode, snapshot)) return false;
  return paths::deleteFile(snapshot);
}
