// SPDX-License-Identifier: MIT
// The typed-keys history and the score number format.
#include <gtest/gtest.h>

#include <string>

#include "menus/format.h"
#include "menus/typed_keys.h"

namespace {

TEST(TypedKeys, WordMatchesRightAfterItsLastCharacterOnly) {
  typedKeysReset();
  EXPECT_FALSE(typedKeysMatch(""));
  for (char c : std::string("xxbon")) typedKeysPush(static_cast<uint8_t>(c));
  EXPECT_FALSE(typedKeysMatch("bonu"));
  typedKeysPush('U');
  EXPECT_TRUE(typedKeysMatch("bonu"));  // case is ignored
  EXPECT_EQ(typedKeysLastWord(), "bonu");
  EXPECT_EQ(typedKeysWordAge(), 0);
  typedKeysAddTime(40);
  EXPECT_EQ(typedKeysWordAge(), 40);
  EXPECT_TRUE(typedKeysMatch("bonu"));  // the history is kept after a match
  EXPECT_EQ(typedKeysWordAge(), 0);
  typedKeysPush('s');
  EXPECT_FALSE(typedKeysMatch("bonu"));
  EXPECT_EQ(typedKeysLastWord(), "bonu");
  // The whole history can match; a longer word cannot, nor the filler of a fresh history.
  std::string longest(TYPED_KEYS_LENGTH, 'q');
  for (char c : longest) typedKeysPush(static_cast<uint8_t>(c));
  EXPECT_TRUE(typedKeysMatch(longest));
  EXPECT_FALSE(typedKeysMatch(longest + "q"));
  typedKeysReset();
  EXPECT_FALSE(typedKeysMatch("q"));
  EXPECT_EQ(typedKeysHistory(), std::string(TYPED_KEYS_LENGTH, '\1'));
}

TEST(FormatThousands, GroupsOfThreeWithCommas) {
  const struct {
    int number;
    const char* text;
  } cases[] = {{0, "0"},
               {999, "999"},
               {1000, "1,000"},
               {1005, "1,005"},
               {999999, "999,999"},
               {1000000, "1,000,000"},
               {12345678, "12,345,678"},
               {-10, "-10"},
               {-123456, "-123456"}};
  for (const auto& c : cases) {
    char buffer[16];
    EXPECT_STREQ(formatThousands(buffer, c.number), c.text) << c.number;
  }
  char tiny[4];
  EXPECT_STREQ(formatThousands(tiny, 123456), "123");  // cut, never past the buffer
}

}  // namespace
