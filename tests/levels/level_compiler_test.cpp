// SPDX-License-Identifier: MIT
// The level compiler refuses every value the map cannot keep as written and every name that would
// leave the output folder, naming the source line, and then writes no map at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "level_play.h"

#ifdef PLOKS_LEVELC
#include "compile.h"

namespace {

namespace fs = std::filesystem;

// A quest level that compiles; the cases below change one line of it.
std::string questLevel(const std::string& header, const std::string& ploks = "",
                       const std::string& locks = "") {
  std::string text = "level quest/sample\nmode quest\n" + header +
                     "kinds 0 1 2 3 4\n"
                     "board\n  o11o\n  oooo\n  oooo\n";
  // The ploks and locks sections are added only when given, and always in that order, ploks first.
  if (!ploks.empty()) text += "ploks\n" + ploks;
  if (!locks.empty()) text += "locks\n" + locks;
  return text + "end\n";
}

// Made absolute from the working directory, then wiped and recreated, so no map left by an earlier
// run can make the emptiness check after the cases fail.
fs::path freshFolder(const std::string& name) {
  fs::path dir = fs::absolute(name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Each source text differs from a compiling level in one line; the compiler must report exactly
// one fault, starting with the expected file and line and containing the expected phrase, and must
// write no map for it.
TEST(LevelCompiler, RefusesEveryValueTheMapWouldBendWithItsLine) {
  struct Case {
    std::string text;
    std::string where;    // "file:line" the message must start with
    std::string message;  // a part of it
  };
  const std::string plain = "  ....\n  ....\n  ....\n";
  const Case cases[] = {
      {questLevel("time 120\nteleport 300\n"),
       "case:4:", "teleport takes one whole number from 0 to 255"},
      {questLevel("time 120\nraduga -1\n"), "case:4:", "raduga"},
      {questLevel("time 70000\n"), "case:3:", "time takes one whole number from 1 to 65535"},
      {questLevel("time 0\n"), "case:3:", "time"},
      {questLevel("time 12x\n"), "case:3:", "time"},
      {questLevel("time 120 30\n"), "case:3:", "time"},
      {questLevel("time 120\nbad 2\n"), "case:4:", "bad takes one whole number from 0 to 1"},
      {questLevel("time 120\norigin 300\n"), "case:4:", "origin"},
      {questLevel("time 120\nkinds 1 9\n"), "case:4:", "kind '9'"},
      {questLevel("time 120\n", "  R...\n  ....\n  ....\n", "  1...\n  ....\n  ....\n"),
       "case:5:", "a lock on a raduga plok (row 1, column 1)"},
      {questLevel("time 120\n", "  A...\n  ....\n  ....\n", "  1...\n  ....\n  ....\n"),
       "case:5:", "a lock on a teleport plok"},
      {questLevel("time 120\n", "  -...\n  ....\n  ....\n", "  1...\n  ....\n  ....\n"),
       "case:5:", "a lock on a cell without a plok"},
      {"level quest/sample\nmode quest\ntime 120\nkinds 0 1 2\nboard\n  o1.\n  ooo\n"
       "ploks\n  ..a\n  ...\nend\n",
       "case:5:", "a plok or lock on a hole (row 1, column 3)"},
      {questLevel("time 120\nsolution B1\n"), "case:4:", "move 'B1' is not a swap"},
      {questLevel("time 120\nsolution A1-C1\n"), "case:4:", "move 'A1-C1' is not a swap"},
      {questLevel("time 120\nsolution A1-B1\n"), "case:1:", "only a puzzle has a solution"},
      {"level puzzle/p\nmode puzzle\ntime 65535\nkinds 0 1\nboard\n  ooo\n  ooo\n  ooo\nploks\n  "
       "aab\n  bba\n"
       "  aab\nsolution B2-C2\nend\n",
       "case:1:", "the solution does not empty the board"},
      {"level ../../escaped\n", "case:1:", "level name '../../escaped'"},
      {"level /tmp/escaped\n", "case:1:", "level name"},
      {"level quest/./level1\n", "case:1:", "level name"},
      {"level Quest/Level1\n", "case:1:", "level name"},
  };
  const fs::path out = freshFolder("compiler_refuses");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    levelc::CompileReport report = levelc::compileLevels({{"case", c.text}}, out);
    ASSERT_EQ(report.faults.size(), 1u);
    // rfind from position 0 can only match at the very start, so this checks that the fault begins
    // with the file:line prefix.
    EXPECT_EQ(report.faults[0].rfind(c.where, 0), 0u) << report.faults[0];
    EXPECT_NE(report.faults[0].find(c.message), std::string::npos) << report.faults[0];
    EXPECT_EQ(report.mapsWritten, 0);
  }
  // All cases share one output folder, so an empty folder here shows that no case wrote anything,
  // not even a subfolder.
  EXPECT_TRUE(fs::is_empty(out));
  // The unchanged level compiles, so each case above is refused for its one line.
  levelc::CompileReport good =
      levelc::compileLevels({{"case", questLevel("time 120\nteleport 255\n")}}, out);
  // Teleport 255 is the top of the range whose 300 was refused above, so the same header compiles
  // without a fault.
  EXPECT_TRUE(good.faults.empty());
  EXPECT_EQ(good.mapsWritten, 1);
  // The map goes under the output folder at the level's name, with the name's folder part becoming
  // a subfolder.
  EXPECT_TRUE(fs::exists(out / "quest" / "sample.map"));
}

TEST(LevelCompiler, TheWrappedChanceSampleStopsTheBuildAndAnEscapingNameWritesNothing) {
  std::ifstream in(std::string(PLOKS_TEST_DATA) + "/levelc-wrapped-chance.txt");
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_FALSE(text.str().empty());
  const fs::path root = freshFolder("compiler_sample");
  // The output sits two folders below the fresh root, so the target of "../../escaped" falls
  // inside the test's own folder, where its absence is then checked.
  const fs::path out = root / "game" / "data" / "levels";
  levelc::CompileReport report = levelc::compileLevels({{"sample.txt", text.str()}}, out);
  ASSERT_EQ(report.faults.size(), 1u);
  // Only the sample's fifth line is faulted, and it is reported first by file and line, then by
  // the teleport keyword.
  EXPECT_EQ(report.faults[0].rfind("sample.txt:5: teleport", 0), 0u) << report.faults[0];

  // A good level beside one whose name climbs out: neither is written.
  const std::string good = questLevel("time 120\n");
  std::string escaping = good;
  escaping.replace(0, std::string("level quest/sample").size(), "level ../../escaped");
  report = levelc::compileLevels({{"a.txt", good}, {"b.txt", escaping}}, out);
  ASSERT_EQ(report.faults.size(), 1u);
  EXPECT_EQ(report.faults[0].rfind("b.txt:1:", 0), 0u) << report.faults[0];
  EXPECT_FALSE(fs::exists(root / "game" / "escaped.map"));
  // One refused file stops the whole batch: the good level in a.txt is not written either.
  EXPECT_FALSE(fs::exists(out / "quest" / "sample.map"));

  // The same name twice names both places.
  report = levelc::compileLevels({{"a.txt", good}, {"b.txt", good}}, out);
  // Defining one name twice gives a single fault, at the second definition, naming where the first
  // one was.
  ASSERT_EQ(report.faults.size(), 1u);
  EXPECT_NE(report.faults[0].find("b.txt:1: quest/sample: defined twice (first at a.txt:1)"),
            std::string::npos)
      << report.faults[0];
}

}  // namespace
#endif
