// SPDX-License-Identifier: MIT
// The frame loop at rest: a picture that stopped changing is composed only every few steps,
// input or a change brings back a frame every step.
#include <gtest/gtest.h>

#include <memory>

#include "app/frame_rest.h"
#include "graphics/sprite.h"

namespace {

struct Picture {
  Picture() {
    sprite.width = 4;
    sprite.height = 3;
    sprite.pitch = 6 * 2;  // padded rows: the padding is no part of the picture
    sprite.pixelBuffer = std::make_unique<uint16_t[]>(6 * 3);
    sprite.pixels = sprite.pixelBuffer.get();
  }
  Sprite sprite;
};

// Composes frames of one step each until rest is reached; the number of frames it took.
int framesToRest(FrameRest& rest, Picture& p) {
  int frames = 0;
  while (!rest.atRest() && frames < 1000) {
    EXPECT_TRUE(rest.wantsCompose(false, 1));
    rest.composed(p.sprite);
    ++frames;
  }
  return frames;
}

TEST(FrameRest, AStillPictureIsComposedEveryStrideStepsUntilInputOrAChange) {
  FrameRest rest;
  Picture p;
  // The first frame is new; then REST_AFTER frames with nothing new.
  EXPECT_EQ(framesToRest(rest, p), FrameRest::REST_AFTER + 1);
  for (int round = 0; round < 3; ++round) {
    // The loop may sleep through the steps up to the next composed frame.
    EXPECT_EQ(rest.stepsToSleep(), FrameRest::REST_STRIDE);
    for (int s = 1; s < FrameRest::REST_STRIDE; ++s) EXPECT_FALSE(rest.wantsCompose(false, 1)) << s;
    EXPECT_EQ(rest.stepsToSleep(), 1);
    EXPECT_TRUE(rest.wantsCompose(false, 1));
    p.sprite.pixels[6 * 2 + 5] = static_cast<uint16_t>(round + 1);  // padding: still at rest
    rest.composed(p.sprite);
    EXPECT_TRUE(rest.atRest());
  }
  // Several steps at once count alike.
  EXPECT_TRUE(rest.wantsCompose(false, FrameRest::REST_STRIDE));
  rest.composed(p.sprite);

  // Input: every step again, until the picture has been still for a while.
  EXPECT_TRUE(rest.wantsCompose(true, 1));
  rest.composed(p.sprite);
  EXPECT_FALSE(rest.atRest());
  EXPECT_EQ(rest.stepsToSleep(), 1);
  EXPECT_EQ(framesToRest(rest, p), FrameRest::REST_AFTER - 1);

  // A change found by a frame at rest: every step again.
  for (int s = 1; s < FrameRest::REST_STRIDE; ++s) rest.wantsCompose(false, 1);
  ASSERT_TRUE(rest.wantsCompose(false, 1));
  p.sprite.pixels[6 * 2 + 3] = 7;  // the last pixel of the last row
  rest.composed(p.sprite);
  EXPECT_FALSE(rest.atRest());
  EXPECT_TRUE(rest.wantsCompose(false, 1));
}

TEST(FrameRest, ANewSizeOrNoPixelsIsNeverTakenForRest) {
  FrameRest rest;
  Picture p;
  framesToRest(rest, p);
  Picture wider;
  wider.sprite.width = 5;
  rest.composed(wider.sprite);
  EXPECT_FALSE(rest.atRest());
  Sprite empty;
  framesToRest(rest, p);
  rest.composed(empty);
  EXPECT_FALSE(rest.atRest());
}

}  // namespace

namespace {

TEST(FrameRest, AMovingPictureNobodyTouchesIsComposedEveryStrideStepsAfterAWhile) {
  FrameRest rest;
  Picture p;
  uint16_t shade = 0;
  auto moveAndCompose = [&] {
    p.sprite.pixels[0] = ++shade;
    rest.composed(p.sprite);
  };
  for (int s = 0; s < FrameRest::IDLE_AFTER - 1; ++s) {
    ASSERT_TRUE(rest.wantsCompose(false, 1)) << s;
    moveAndCompose();
  }
  EXPECT_FALSE(rest.atRest());
  for (int round = 0; round < 3; ++round) {
    for (int s = 1; s < FrameRest::REST_STRIDE; ++s) EXPECT_FALSE(rest.wantsCompose(false, 1));
    EXPECT_TRUE(rest.wantsCompose(false, 1));
    moveAndCompose();
    EXPECT_TRUE(rest.atRest());
  }
  // Input: every step at once.
  EXPECT_TRUE(rest.wantsCompose(true, 1));
  moveAndCompose();
  EXPECT_TRUE(rest.wantsCompose(false, 1));
  EXPECT_FALSE(rest.atRest());
}

}  // namespace
