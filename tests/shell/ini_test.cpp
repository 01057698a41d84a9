// SPDX-License-Identifier: MIT
#include "shell/ini.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <string_view>

#include "shell/files.h"
#include "support/sandbox.h"

namespace {

class Ini : public Sandbox {};

TEST_F(Ini, ReadsValuesByTheTextRules) {
  put("t.ini",
      "  [Main]\r\n x = 5\r\nxs=3\r\ny==7\r\nz=two  \r\n;comment=no\r\nneg= -3\r\nnum=12abc\r\n"
      "[ other ]\r\nk=v\r\n[main]\r\nlate=1\r\n[last]\r\nq=\tend");
  const struct {
    const char *section, *key, *expected;
  } cases[] = {
      {"main", "x", "5"},         {"MAIN", "XS", "3"},  {"main", "y", "7"},
      {"main", "z", "two  "},     {"main", "late", ""}, {"other", "k", ""},
      {"main", ";comment", "no"}, {"last", "q", "end"}, {"main", "missing", ""},
      {"nosuch", "x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_STREQ(iniGetString("t.ini", c.section, c.key), c.expected);
  }
  EXPECT_EQ(iniGetInt("t.ini", "main", "neg"), -3);
  EXPECT_EQ(iniGetInt("t.ini", "main", "num"), 12);
  EXPECT_EQ(iniGetInt("t.ini", "main", "missing"), 0);
  EXPECT_EQ(iniGetInt("t.ini", "main", "z"), 0);
  EXPECT_STREQ(iniGetString("nofile.ini", "main", "x"), "");
}

TEST_F(Ini, KeyDoesNotMatchALongerKey) {
  put("t.ini", "[main]\r\nxs=3\r\n");
  EXPECT_STREQ(iniGetString("t.ini", "main", "x"), "");
}

TEST_F(Ini, HugeNumbersAndLongValuesStayBounded) {
  std::string longValue(3000, 'a');
  put("t.ini", "[main]\r\nbig=99999999999999999999\r\nsmall=-99999999999999999999\r\nlong=" +
                   longValue + "\r\n");
  EXPECT_EQ(iniGetInt("t.ini", "main", "big"), 2147483647);
  EXPECT_EQ(iniGetInt("t.ini", "main", "small"), -2147483647 - 1);
  EXPECT_EQ(std::string(iniGetString("t.ini", "main", "long")), longValue.substr(0, 1023));
}

TEST_F(Ini, SetOnAMissingFileCreatesTwoLines) {
  EXPECT_EQ(iniSetString("new.ini", "main", "key", "value"), 0);
  EXPECT_EQ(get("new.ini"), "[main]\r\nkey=value\r\n");
  EXPECT_EQ(iniSetFloat("new.ini", "main", "f", 1.0f), 0);
  EXPECT_EQ(iniSetFloat("new.ini", "main", "g", 0.8f), 0);
  EXPECT_EQ(get("new.ini"), "[main]\r\ng=0.800000\r\nf=1.000000\r\nkey=value\r\n");
}

TEST_F(Ini, SetReplacesTheValueAndTheBlankLinesAfterIt) {
  put("t.ini", "[main]\r\nx  =  old\r\n\r\n\r\n   y=2\r\n");
  EXPECT_EQ(iniSetString("t.ini", "main", "x", "new"), 0);
  EXPECT_EQ(get("t.ini"), "[main]\r\nx  =  new\r\ny=2\r\n");
}

TEST_F(Ini, NewKeyGoesToTheTopOfANonLastSection) {
  put("t.ini", "[a]\r\nk=1\r\n[b]\r\nm=2\r\n");
  EXPECT_EQ(iniSetInt("t.ini", "a", "n", -4), 0);
  EXPECT_EQ(get("t.ini"), "[a]\r\nn=-4\r\nk=1\r\n[b]\r\nm=2\r\n");
  EXPECT_STREQ(iniGetString("t.ini", "a", "n"), "-4");
  // A new section goes at the end; a last line without its line end gets one first.
  put("u.ini", "[a]\r\nk=1");
  EXPECT_EQ(iniSetString("u.ini", "c", "z", "9"), 0);
  EXPECT_EQ(get("u.ini"), "[a]\r\nk=1\r\n[c]\r\nz=9\r\n");
}

// The rest of a header's line belongs to no section: reading ignores it, and a new key goes on the
// next line, never between "[a]" and what follows it (which made "[b]" a header of its own).
TEST_F(Ini, TheRestOfAHeaderLineIsNoKeyAndNoHeader) {
  const struct {
    const char *before, *after, *bK;  // the file before and after setting a/n, and b/k
  } cases[] = {
      {"[a][b]\r\n[b]\r\nk=2\r\n", "[a][b]\r\nn=1\r\n[b]\r\nk=2\r\n", "2"},
      {"[a]k=2\r\n", "[a]k=2\r\nn=1\r\n", ""},
      {"[a]", "[a]\r\nn=1\r\n", ""},
      {"[a]  ", "[a]  \r\nn=1\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    put("t.ini", c.before);
    iniRelease();
    EXPECT_STREQ(iniGetString("t.ini", "a", "k"), "");
    EXPECT_EQ(iniSetInt("t.ini", "a", "n", 1), 0);
    EXPECT_EQ(get("t.ini"), c.after);
    iniRelease();
    EXPECT_STREQ(iniGetString("t.ini", "a", "n"), "1");
    EXPECT_STREQ(iniGetString("t.ini", "b", "k"), c.bK);
  }
}

TEST_F(Ini, CacheIsKeyedByNameIgnoringCase) {
  put("data/sound/sound.ini", "[main]\r\nx=1\r\n");
  EXPECT_STREQ(iniGetString("data\\sound\\sound.ini", "main", "x"), "1");
  put("data/sound/sound.ini", "[main]\r\nx=2\r\n");  // not read again while cached
  EXPECT_STREQ(iniGetString("DATA\\SOUND\\sound.ini", "main", "x"), "1");
  iniGetString("other.ini", "main", "x");
  EXPECT_STREQ(iniGetString("DATA\\SOUND\\sound.ini", "main", "x"), "2");
}

TEST_F(Ini, SectionsAreListedWithinCapacity) {
  put("t.ini", "[a]\r\nx=1\r\n  [b]\r\n[broken\r\n[c]");
  char out[16];
  iniGetSections("t.ini", out, sizeof out);
  EXPECT_EQ(std::string(out, 7), std::string("a\0b\0c\0\0", 7));
  // A list that does not fit stops before the first name that does not; nothing past capacity.
  char small[6] = {'#', '#', '#', '#', '#', '#'};
  iniGetSections("t.ini", small, 5);
  EXPECT_EQ(std::string(small, 6), std::string("a\0b\0\0#", 6));
  iniGetSections("t.ini", small, 4);
  EXPECT_EQ(std::string(small, 3), std::string("a\0\0", 3));
  put("none.ini", "x=1\r\n");
  iniGetSections("none.ini", out, sizeof out);
  EXPECT_EQ(out[0], '\0');
}

TEST_F(Ini, FailedWriteKeepsTheOldFileAndTheNewValueInCache) {
  put("t.ini", "[main]\r\nx=1\r\n");
  fileFailWritesAfter(5);
  EXPECT_EQ(iniSetString("t.ini", "main", "x", "2"), -1);
  fileFailWritesAfter(-1);
  EXPECT_EQ(get("t.ini"), "[main]\r\nx=1\r\n");
  EXPECT_STREQ(iniGetString("t.ini", "main", "x"), "2");
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(root)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(Ini, BatchWritesOnceAtTheEnd) {
  put("t.ini", "[main]\r\nx=1\r\n");
  iniBeginBatch();
  EXPECT_EQ(iniCreateEmpty("t.ini"), 0);
  EXPECT_EQ(iniSetString("t.ini", "users", "0", "Ann"), 0);
  EXPECT_EQ(iniSetString("t.ini", "users", "1", "Bob"), 0);
  EXPECT_EQ(get("t.ini"), "[main]\r\nx=1\r\n");  // nothing written yet
  EXPECT_EQ(iniEndBatch(), 0);
  EXPECT_EQ(get("t.ini"), "[users]\r\n1=Bob\r\n0=Ann\r\n");
}

TEST_F(Ini, CreateEmptyTruncatesAndEmptiesTheCache) {
  put("t.ini", "[main]\r\nx=1\r\n");
  EXPECT_STREQ(iniGetString("t.ini", "main", "x"), "1");
  EXPECT_EQ(iniCreateEmpty("t.ini"), 0);
  EXPECT_TRUE(exists("t.ini"));
  EXPECT_EQ(get("t.ini"), "");
  EXPECT_STREQ(iniGetString("t.ini", "main", "x"), "");
}

// A batch's text written early, because the cache moved to another file, fails: the batch's end
// says so, as the write at its end would have.
TEST_F(Ini, AFailedWriteInsideABatchIsTheBatchsResult) {
  put("t.ini", "[main]\r\nx=1\r\n");
  iniBeginBatch();
  iniPutInt("t.ini", "main", "x", 2);
  fileFailWritesAfter(0);
  EXPECT_STREQ(iniGetString("other.ini", "main", "x"), "");  // t.ini is written here, and fails
  fileFailWritesAfter(-1);
  EXPECT_EQ(iniEndBatch(), -1);
  EXPECT_EQ(get("t.ini"), "[main]\r\nx=1\r\n");
  // The next batch starts clean.
  iniBeginBatch();
  iniPutInt("t.ini", "main", "x", 3);
  EXPECT_EQ(iniEndBatch(), 0);
  EXPECT_EQ(get("t.ini"), "[main]\r\nx=3\r\n");
}

// A file bigger than any settings, menu or text file reads as empty, and is not read whole.
TEST_F(Ini, AFileBeyondTheSizeLimitReadsAsEmpty) {
  put("big.ini", "[main]\r\nx=1\r\nlong=" + std::string(INI_SIZE_LIMIT, 'a') + "\r\n");
  EXPECT_STREQ(iniGetString("big.ini", "main", "x"), "");
  put("fits.ini", "[main]\r\nx=1\r\nlong=" + std::string(INI_SIZE_LIMIT - 40, 'a') + "\r\n");
  EXPECT_STREQ(iniGetString("fits.ini", "main", "x"), "1");
  FileBlock block;
  long length = 0;
  EXPECT_EQ(fileReadAll("big.ini", block, length, INI_SIZE_LIMIT), -3);
  EXPECT_FALSE(block);
}

// Lookups go through an index of the text; it must find what a scan of the text line by line
// finds, by the rules the tests above pin. The scan here is that rule written out plainly, and
// random texts of the characters that matter are read through both.
std::string scanLookup(std::string_view t, std::string_view section, std::string_view key) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
  auto next = [&](size_t p) {
    while (p < t.size() && !lineEnd(t[p])) ++p;
    while (p < t.size() && blank(t[p])) ++p;
    return p;
  };
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) !=
          std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  };
  size_t p = 0;
  while (p < t.size() && blank(t[p])) ++p;
  for (; p < t.size(); p = next(p)) {
    if (t[p] != '[' || t.size() - p - 1 <= section.size() ||
        !same(t.substr(p + 1, section.size()), section) || t[p + 1 + section.size()] != ']')
      continue;
    for (size_t q = next(p + 1 + section.size() + 1); q < t.size() && t[q] != '['; q = next(q)) {
      if (t.size() - q < key.size() || !same(t.substr(q, key.size()), key)) continue;
      size_t v = q + key.size();
      while (v < t.size() && (t[v] == ' ' || t[v] == '\t')) ++v;
      if (v >= t.size() || t[v] != '=') continue;
      while (v < t.size() && (t[v] == '=' || t[v] == ' ' || t[v] == '\t')) ++v;
      size_t end = v;
      while (end < t.size() && !lineEnd(t[end])) ++end;
      return std::string(t.substr(v, std::min<size_t>(end - v, 1023)));
    }
    return "";
  }
  return "";
}

TEST_F(Ini, TheIndexFindsWhatAScanOfTheTextFinds) {
  std::mt19937 random(20261217);
  const std::string_view alphabet = "[]=aAb \t\r\n";
  const std::string_view names[] = {"",   "a",  "A",  "b",  "ab", "aa",    "a b",
                                    "a ", " a", "a=", "[a", "a]", "a\r\nb"};
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int round = 0; round < 400; ++round) {
    std::string text;
    const size_t length = pick(60);
    for (size_t i = 0; i < length; ++i) text += alphabet[pick(alphabet.size())];
    put("r.ini", text);
    iniRelease();
    for (int query = 0; query < 60; ++query) {
      const std::string_view section = names[pick(std::size(names))];
      const std::string_view key = names[pick(std::size(names))];
      ASSERT_EQ(iniGetString("r.ini", std::string(section).c_str(), std::string(key).c_str()),
                scanLookup(text, section, key))
          << "text \"" << text << "\" section \"" << section << "\" key \"" << key << "\"";
    }
  }
}

}  // namespace
