// SPDX-License-Identifier: MIT
// The 48-byte progress file: field order, defaults and saturation.
#include "level_format/progress_records.h"

#include <algorithm>
#include <vector>

#include "level_format/byte_io.h"

namespace {

// Fields past the end of a short file keep their defaults.
struct FieldReader {
  ByteReader in;
  void byte(int& field) { in.readBE(field, 1); }
  void u16(int& field) { in.readBE(field, 2); }
  void u24(int& field) { in.readBE(field, 3); }
};

struct FieldWriter {
  ByteWriter out;
  void byte(int v) { out.saturated(v, 1); }
  void u16(int v) { out.saturated(v, 2); }
  void u24(int v) { out.saturated(v, 3); }
};

int levelOrOne(int level) { return level == 0 ? 1 : level; }

// Every field before the tips byte in file order: the reader and the writer walk this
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
  FieldReader fields{ByteReader(bytes)};
  walkFields(fields, r);
  r.hasTipsByte = fields.in.have(1);
  int tips = 0;
  fields.byte(tips);
  r.tipsDisabled = r.hasTipsByte && tips != 0;
  fields.u16(r.shownTips);  // an older, 46-byte file has none
  // A level of 0 (a byte that once wrapped) would start before the first level.
  r.puzzleLevel = levelOrOne(r.puzzleLevel);
  r.action.level = levelOrOne(r.action.level);
  r.quest.level = levelOrOne(r.quest.level);
  r.cube.level = levelOrOne(r.cube.level);
  return r;
}

std::array<uint8_t, PROGRESS_FILE_SIZE> serializeProgress(const ProgressRecord& r) {
  FieldWriter fields;
  walkFields(fields, r);
  fields.byte(r.tipsDisabled ? 1 : 0);
  fields.u16(r.shownTips);
  std::array<uint8_t, PROGRESS_FILE_SIZE> bytes{};
  std::copy_n(fields.out.bytes.begin(), bytes.size(), bytes.begin());
  return bytes;
}
