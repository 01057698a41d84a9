// The 46-byte progress file: field order, defaults, saturation; the level and snapshot paths.
#include "game/progress_file.h"

#include <algorithm>
#include <cstdio>

#include "board/board_types.h"

namespace {

class ProgressReader {
 public:
  explicit ProgressReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // Each field is read only when all its bytes are present; otherwise it keeps its default.
  void byte(int& field) {
    if (have(1)) field = bytes_[pos_];
    pos_ += 1;
  }
  void u16(int& field) {
    if (have(2)) field = (bytes_[pos_] << 8) | bytes_[pos_ + 1];
    pos_ += 2;
  }
  void u24(int& field) {
    if (have(3)) field = (bytes_[pos_] << 16) | (bytes_[pos_ + 1] << 8) | bytes_[pos_ + 2];
    pos_ += 3;
  }
  bool have(size_t n) const { return pos_ + n <= bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

class ProgressWriter {
 public:
  void byte(int v) { put(std::clamp(v, 0, 0xFF), 1); }
  void u16(int v) { put(std::clamp(v, 0, 0xFFFF), 2); }
  void u24(int v) { put(std::clamp(v, 0, 0xFFFFFF), 3); }
  std::array<uint8_t, PROGRESS_FILE_SIZE> bytes{};

 private:
  void put(int v, int n) {
    for (int k = n - 1; k >= 0; --k) bytes[pos_++] = static_cast<uint8_t>((v >> (8 * k)) & 0xFF);
  }
  size_t pos_ = 0;
};

int levelOrOne(int level) { return level == 0 ? 1 : level; }

// Every field but the last (the tips byte) in file order: the reader and the writer walk this
// one list, so the two cannot disagree.
template <class Io, class Record>
void walkFields(Io& io, Record& r) {
  io.byte(r.puzzleLevel);
  io.byte(r.action.level);
  io.u24(r.action.score);
  io.byte(r.action.wands);
  io.u16(r.action.seconds);
  io.u16(r.action.bigGroups);
  io.u24(r.action.levelScore);
  io.u16(r.action.progress);
  io.byte(r.action.diamonds);
  io.byte(r.quest.level);
  io.u24(r.quest.score);
  io.byte(r.quest.wands);
  io.u16(r.quest.seconds);
  io.u16(r.quest.bigGroups);
  io.u24(r.quest.levelScore);
  io.byte(r.quest.lives);
  io.byte(r.quest.diamonds);
  io.byte(r.quest.highestLevel);
  io.byte(r.cube.level);
  io.u24(r.cube.score);
  io.u16(r.cube.seconds);
  io.u16(r.cube.bigGroups);
  io.u24(r.cube.levelScore);
  io.u16(r.cube.progress);
  io.byte(r.cube.diamonds);
}

}  // namespace

ProgressRecord parseProgress(std::span<const uint8_t> bytes) {
  ProgressRecord r;
  ProgressReader in(bytes);
  walkFields(in, r);
  r.hasTipsByte = in.have(1);
  int tips = 0;
  in.byte(tips);
  r.tipsDisabled = r.hasTipsByte && tips != 0;
  // A level of 0 (a byte that once wrapped) would start before the first level.
  r.puzzleLevel = levelOrOne(r.puzzleLevel);
  r.action.level = levelOrOne(r.action.level);
  r.quest.level = levelOrOne(r.quest.level);
  r.cube.level = levelOrOne(r.cube.level);
  return r;
}

std::array<uint8_t, PROGRESS_FILE_SIZE> serializeProgress(const ProgressRecord& r) {
  ProgressWriter out;
  walkFields(out, r);
  out.byte(r.tipsDisabled ? 1 : 0);
  return out.bytes;
}

int mergeModeBlock(ProgressRecord& stored, BoardMode mode, const ProgressRecord& current) {
  switch (mode) {
    case MODE_QUEST: {
      int highest = std::max(stored.quest.highestLevel, current.quest.highestLevel);
      stored.quest = current.quest;
      stored.quest.highestLevel = highest;
      return highest;
    }
    case MODE_ACTION:
      stored.action = current.action;
      break;
    case MODE_CUBE:
      stored.cube = current.cube;
      break;
    case MODE_PUZZLE:
      stored.puzzleLevel = current.puzzleLevel;
      break;
    default:
      break;
  }
  return stored.quest.highestLevel;
}

std::string questLevelPath(int level) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "data\\LEVELS\\QUEST\\level%d.map", level);
  return buf;
}

std::string puzzleLevelPath(int level) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "data\\LEVELS\\PUZZLE\\puzzle%d.map", level);
  return buf;
}

const char* baseLevelPath(BoardMode mode) {
  if (mode == MODE_ACTION) return "data\\levels\\baseaction.map";
  if (mode == MODE_CUBE) return "data\\levels\\basecube.map";
  return nullptr;
}

bool snapshotPath(std::string_view profile, BoardMode mode, std::string& path) {
  switch (mode) {
    case MODE_QUEST: return profilePath(profile, "quest.map", path);
    case MODE_ACTION: return profilePath(profile, "action.map", path);
    case MODE_CUBE: return profilePath(profile, "cube.map", path);
    default: path.clear(); return false;
  }
}
