// SPDX-License-Identifier: MIT
// The letter banner: the pop of one letter, the word held and sent out, and the words it cannot
// show in full (empty, too long, characters without pictures).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/letter_banner.h"
#include "game_fixture.h"
#include "graphics/sprite.h"

namespace {

TEST(LetterScale, GrowsPastFullSizeAndSettles) {
  const struct {
    float r, scale;
  } cases[] = {{-0.2f, 0.0f},  {0.0f, 0.0f},   {0.35f, 0.65f}, {0.69f, 1.2814f}, {0.7f, 1.3f},
               {0.85f, 1.15f}, {0.99f, 1.01f}, {1.0f, 1.0f},   {3.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_NEAR(bannerLetterScale(c.r), c.scale, 1e-4f);
  }
}

using LetterBannerTest = GameScreenTest;  // the built letter pictures

TEST_F(LetterBannerTest, LettersComeInOneAfterAnotherHoldAndLeave) {
  LetterBanner banner;
  banner.build("GO GO", 100, 300, 1000);
  ASSERT_EQ(banner.letterCount(), 5);
  const BannerLetter& g = banner.letter(0);
  const BannerLetter& space = banner.letter(2);
  ASSERT_NE(g.image, nullptr);
  EXPECT_EQ(space.image, nullptr);
  EXPECT_EQ(banner.letter(1).x, 100 + g.image->width);
  EXPECT_EQ(banner.letter(3).x, space.x + LETTER_SPACE);
  EXPECT_EQ(banner.letter(4).delay, 4 * LETTER_DELAY_MS);
  // 100 ms in: the first letter is at 0.4 of its pop, the second has just begun.
  for (int s = 0; s < 5; ++s) EXPECT_FALSE(banner.update(20));
  EXPECT_NEAR(g.scale, 0.4f * 1.8571428f, 1e-5f);
  EXPECT_EQ(g.drawnWidth,
            static_cast<int>(std::lround(static_cast<float>(g.image->width) * g.scale)));
  EXPECT_NEAR(banner.letter(1).scale, 20.0f / 250.0f * 1.8571428f, 1e-5f);
  int steps = 5;
  while (!banner.update(20) && steps < 500) ++steps;
  // Each letter's clock runs on through the hold and then back down, so the word goes out as
  // slowly as it came and stood; the last letter, 320 ms late, goes last.
  EXPECT_TRUE(banner.leaving());
  EXPECT_GT(steps * 20, 2 * 1000);
  EXPECT_LT(steps * 20, 2 * 1000 + 4 * LETTER_DELAY_MS + 100);
  for (int i = 0; i < banner.letterCount(); ++i) EXPECT_EQ(banner.letter(i).scale, 0.0f);
  // Reset brings the word back from nothing.
  banner.reset();
  EXPECT_FALSE(banner.leaving());
  EXPECT_EQ(banner.letter(0).time, 0);
}

TEST_F(LetterBannerTest, AHeldWordStaysAndAnEmptyWordIsDoneAtOnce) {
  LetterBanner held;
  held.build("SOLVED", 120, 300, 0);
  for (int s = 0; s < 300; ++s) ASSERT_FALSE(held.update(20));
  EXPECT_FALSE(held.leaving());
  EXPECT_FLOAT_EQ(held.letter(5).scale, 1.0f);

  LetterBanner empty;
  empty.build("", 40, 300, 1500);
  EXPECT_EQ(empty.letterCount(), 0);
  EXPECT_TRUE(empty.update(20));
  // Characters without pictures take their room but never hold the word up.
  LetterBanner blank;
  blank.build("  ?", 40, 300, 0);
  EXPECT_EQ(blank.letterCount(), 3);
  EXPECT_EQ(blank.letter(2).x, 40 + 2 * LETTER_SPACE);
  EXPECT_TRUE(blank.update(20));
}

TEST_F(LetterBannerTest, ALongTextKeepsItsFirstTwentyLetters) {
  LetterBanner banner;
  banner.build("LEVELCOMPLETEDLEVELCOMPLE", 0, 300, 0);  // 25 letters
  ASSERT_EQ(banner.letterCount(), LetterBanner::MAX_LETTERS);
  EXPECT_EQ(banner.letter(19).delay, 19 * LETTER_DELAY_MS);
}

TEST_F(LetterBannerTest, AWordPictureIsItsLettersSideBySide) {
  Sprite* word = textFromLetters("LEVEL 1");
  ASSERT_NE(word, nullptr);
  int width = LETTER_SPACE;
  for (char c : std::string("LEVEL1")) width += letterImage(c)->width;
  EXPECT_EQ(word->width, width);
  EXPECT_EQ(word->height, letterImage('L')->height);
  EXPECT_TRUE(word->hasAlpha());
  DestroyImage(word);
  EXPECT_EQ(textFromLetters(""), nullptr);
  EXPECT_EQ(textFromLetters("   "), nullptr);
}

}  // namespace
