// Progress files on disk: read whole, written atomically through a temporary file.
#include <string>

#include "board/progress_file.h"
#include "shell/failure_log.h"
#include "shell/files.h"

namespace {
constexpr const char* LOG_SOURCE = "board";
}

ProgressRecord readProgressFile(std::string_view path) {
  if (path.empty()) return ProgressRecord{};
  std::string name(path);
  FileBlock block;
  long length = 0;
  // A failed read, a missing buffer or a length of zero or less all give a default record, so
  // callers cannot tell a missing file from an empty one.
  if (fileReadAll(name.c_str(), block, length) != 0 || !block || length <= 0) return ProgressRecord{};
  return parseProgress({block.get(), static_cast<size_t>(length)});
}

int writeProgressFile(std::string_view path, const ProgressRecord& record) {
  if (path.empty()) return -1;
  std::string name(path);
  auto bytes = serializeProgress(record);
  // An empty path gives -1 without touching the disk; otherwise the write's status goes through
  // GCHECK and is narrowed to int.
  return static_cast<int>(GCHECK(fileWriteAll(name.c_str(), bytes)));
}

void readTipsFlag(std::string_view path, bool& tipsEnabled) {
  ProgressRecord r = readProgressFile(path);
  // When the record has no tips byte, including when the file could not be read, tipsEnabled keeps
  // the caller's value.
  if (r.hasTipsByte) tipsEnabled = !r.tipsDisabled;
}
