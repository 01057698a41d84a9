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

}  // namespace

ProgressRecord parseProgress(std::span<const uint8_t> bytes) {
  ProgressRecord r;
  ProgressReader in(bytes);
  in.byte(r.puzzleLevel);
  in.byte(r.action.level);
  in.u24(r.action.score);
  in.byte(r.action.wands);
  in.u16(r.action.seconds);
  in.u16(r.action.bigGroups);
  in.u24(r.action.levelScore);
  in.u16(r.action.progress);
  in.byte(r.action.diamonds);
  in.byte(r.quest.level);
  in.u24(r.quest.score);
  in.byte(r.quest.wands);
  in.u16(r.quest.seconds);
  in.u16(r.quest.bigGroups);
  in.u24(r.quest.levelScore);
  in.byte(r.quest.lives);
  in.byte(r.quest.diamonds);
  in.byte(r.quest.highestLevel);
  in.byte(r.cube.level);
  in.u24(r.cube.score);
  in.u16(r.cube.seconds);
  in.u16(r.cube.bigGroups);
  in.u24(r.cube.levelScore);
  in.u16(r.cube.progress);
  in.byte(r.cube.diamonds);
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
  out.byte(r.puzzleLevel);
  out.byte(r.action.level);
  out.u24(r.action.score);
  out.byte(r.action.wands);
  out.u16(r.action.seconds);
  out.u16(r.action.bigGroups);
  out.u24(r.action.levelScore);
  out.u16(r.action.progress);
  out.byte(r.action.diamonds);
  out.byte(r.quest.level);
  out.u24(r.quest.score);
  out.byte(r.quest.wands);
  out.u16(r.quest.seconds);
  out.u16(r.quest.bigGroups);
  out.u24(r.quest.levelScore);
  out.byte(r.quest.lives);
  out.byte(r.quest.diamonds);
  out.byte(r.quest.highestLevel);
  out.byte(r.cube.level);
  out.u24(r.cube.score);
  out.u16(r.cube.seconds);
  out.u16(r.cube.bigGroups);
  out.u24(r.cube.levelScore);
  out.u16(r.cube.progress);
  out.byte(r.cube.diamonds);
  out.byte(r.tipsDisabled ? 1 : 0);
  return out.bytes;
}

int mergeModeBlock(ProgressRecord& stored, int mode, const ProgressRecord& current) {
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

const char* baseLevelPath(int mode) {
  if (mode == MODE_ACTION) return "data\\levels\\baseaction.map";
  if (mode == MODE_CUBE) return "data\\levels\\basecube.map";
  return nullptr;
}

bool snapshotPath(std::string_view profile, int mode, std::string& path) {
  switch (mode) {
    case MODE_QUEST: return profilePath(profile, "quest.map", path);
    case MODE_ACTION: return profilePath(profile, "action.map", path);
    case MODE_CUBE: return profilePath(profile, "cube.map", path);
    default: path.clear(); return false;
  }
}
