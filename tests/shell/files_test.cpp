// SPDX-License-Identifier: MIT
#include "shell/files.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/paths.h"
#include "support/sandbox.h"

namespace {

class Files : public Sandbox {};

TEST_F(Files, ReadAllReportsMissingAndEmptyFiles) {
  FileBlock block;
  long length = 7;
  // A missing file gives -1 and an empty one -2, and in both cases the block stays empty.
  EXPECT_EQ(fileReadAll("missing.bin", block, length), -1);
  EXPECT_FALSE(block);
  put("empty.bin", "");
  EXPECT_EQ(fileReadAll("empty.bin", block, length), -2);
  EXPECT_FALSE(block);
  put("DATA/Some.bin", "abc");
  // The name matches ignoring case and with backslashes as separators, so it finds DATA/Some.bin.
  ASSERT_EQ(fileReadAll("data\\some.BIN", block, length), 0);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block.get()), 3), "abc");
  EXPECT_TRUE(fileExists("data/some.bin"));
  EXPECT_FALSE(fileExists(""));
}

TEST_F(Files, WriteAllReplacesWholeAndReusesTheExistingSpelling) {
  put("data/profiles/Bob.sav", "old");
  const uint8_t bytes[] = {1, 2, 3};
  // Writing under another spelling replaces the existing Bob.sav instead of making a second file
  // beside it.
  EXPECT_EQ(fileWriteAll("DATA\\profiles\\bob.sav", bytes), 0);
  EXPECT_EQ(get("data/profiles/Bob.sav"), std::string("\1\2\3", 3));
  EXPECT_FALSE(exists("data/profiles/bob.sav"));
  EXPECT_EQ(fileWriteAll("new/folder/x.bin", {}), 0);  // folders on the way are made
  EXPECT_EQ(get("new/folder/x.bin"), "");
  // A path that climbs out of the folder, or an absolute one, is refused with -1.
  EXPECT_EQ(fileWriteAll("../escape.bin", bytes), -1);
  EXPECT_EQ(fileWriteAll("/tmp/escape.bin", bytes), -1);
}

// The hook fills this in the order the file layer reports each moment, keeping only the file's
// name.
std::vector<std::pair<paths::FileMoment, std::string>> moments;
void recordMoment(const std::filesystem::path& host, paths::FileMoment moment) {
  moments.emplace_back(moment, host.filename().string());
}

TEST_F(Files, EveryChangeOnDiskIsToldInItsOrderAndAKilledWritesTemporaryGoesNextTime) {
  using enum paths::FileMoment;
  // What a replacement killed between writing and renaming leaves; another file's is kept.
  put("data/.x.bin.AbC123", "half");
  put("data/.other.bin.AbC123", "half");
  moments.clear();
  paths::setFileMomentHook(recordMoment);
  const uint8_t bytes[] = {1, 2};
  EXPECT_EQ(fileWriteAll("data/x.bin", bytes), 0);
  // With writes failing, this replacement makes its temporary but reports neither a fill nor a
  // rename and returns -1, and -1 turns the failure off again.
  fileFailWritesAfter(1);
  EXPECT_EQ(fileWriteAll("data/x.bin", bytes), -1);
  fileFailWritesAfter(-1);
  EXPECT_TRUE(paths::deleteFile("data/x.bin"));
  paths::setFileMomentHook(nullptr);
  // There are six moments: made, filled and replaced for the good write, made for the failed one,
  // then deleting and deleted.
  ASSERT_EQ(moments.size(), 6u);
  EXPECT_EQ(moments[0].first, TempMade);
  EXPECT_TRUE(moments[0].second.starts_with(".x.bin."));
  EXPECT_EQ(moments[1].first, TempFilled);
  EXPECT_EQ(moments[2], std::make_pair(Replaced, std::string("x.bin")));
  EXPECT_EQ(moments[3].first, TempMade);  // the failed write: never filled, never renamed
  EXPECT_EQ(moments[4], std::make_pair(Deleting, std::string("x.bin")));
  EXPECT_EQ(moments[5], std::make_pair(Deleted, std::string("x.bin")));
  // The leftover temporary of x.bin from before is gone, while the other file's leftover stays.
  EXPECT_FALSE(exists("data/.x.bin.AbC123"));
  EXPECT_TRUE(exists("data/.other.bin.AbC123"));
  int left = 0;
  // No temporary of x.bin stays either, not even the failed write's.
  for (const auto& entry : std::filesystem::directory_iterator(root / "data"))
    left += entry.path().filename().string().starts_with(".x.bin.");
  EXPECT_EQ(left, 0);
}

}  // namespace
