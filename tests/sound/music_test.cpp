// SPDX-License-Identifier: MIT
// The music channel over streamed Ogg tracks.
#include "sound_fixture.h"

using namespace soundtest;

class Music : public SoundFixture {
 protected:
  std::vector<int16_t> makeTrack(const std::string& name, double hz, double seconds) {
    EXPECT_TRUE(encodeOgg((root / name).string(), tone(hz, seconds, 10000), 2, 44100));
    return decodeOgg((root / name).string());
  }
};

TEST_F(Music, ShortLoopingTrackLoopsWithoutASeam) {
  startSound();
  auto reference = makeTrack("short.ogg", 440, 0.3);  // about 52920 bytes, under one ring
  ASSERT_LT(reference.size() * 2, STREAM_RING_BYTES);
  Sound* s = CreateSound("short.ogg", SoundMode::Music);
  ASSERT_TRUE(s && s->fsnd);
  s->Play(true);
  std::vector<int16_t> out;
  for (int i = 0; i < 60; ++i) tick(out);  // 3 s: ten passes through the track
  size_t mismatches = 0;
  size_t firstMismatch = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != reference[i % reference.size()] && mismatches++ == 0) firstMismatch = i;
  }
  EXPECT_EQ(mismatches, 0u) << "first at sample " << firstMismatch;
  EXPECT_TRUE(s->IsPlaying());
}

TEST_F(Music, ThreeQuickChangesKeepOnlyTheLast) {
  startSound();
  for (const char* name : {"a.ogg", "b.ogg", "c.ogg", "d.ogg"}) makeTrack(name, 300, 1.0);
  PlayMusic("a.ogg", true);
  Sound* a = musicCurrent();
  ASSERT_NE(a, nullptr);
  for (int i = 0; i < 25; ++i) soundUpdatePass();  // a has faded in
  PlayMusic("b.ogg", true);
  PlayMusic("c.ogg", true);
  PlayMusic("d.ogg", true);
  EXPECT_EQ(musicCurrent(), a);
  ASSERT_NE(musicNext(), nullptr);
  EXPECT_STREQ(musicNext()->Name.c_str(), "d.ogg");
  int passes = 0;
  while (musicCurrent() == a && passes < 100) {
    EXPECT_TRUE(a->IsPlaying());
    soundUpdatePass();
    ++passes;
  }
  EXPECT_EQ(passes, 20);  // the last PlayMusic restarted the one-second fade out
  EXPECT_FALSE(a->IsPlaying());
  Sound* d = musicCurrent();
  EXPECT_STREQ(d->Name.c_str(), "d.ogg");
  EXPECT_TRUE(d->IsPlaying());
  EXPECT_EQ(d->FadeKind, FADE_IN);
  // The new track's fade has begun: its Play ran one step, and the pass that ended the old
  // fade reaches it as well when it sits later in the registry.
  EXPECT_EQ(bufferVolume(d), ToDirectVolume(0.1f));
  EXPECT_EQ(musicNext(), nullptr);
  EXPECT_FALSE(FindSound("b.ogg")->IsPlaying());
  EXPECT_FALSE(FindSound("c.ogg")->IsPlaying());
  EXPECT_EQ(bufferVolume(a), 0);  // the old track got its level back for next time
}

TEST_F(Music, SameTrackTwiceDoesNotRestartAndStopThenPlayHasNoFade) {
  startSound();
  makeTrack("menu.ogg", 440, 1.0);
  PlayMusic("menu.ogg", true);
  Sound* menu = musicCurrent();
  std::vector<int16_t> out;
  for (int i = 0; i < 30; ++i) tick(out);
  uint32_t before = 0;
  menu->lpDSBuffer->GetCurrentPosition(&before, nullptr);
  PlayMusic("MENU.OGG", true);  // the main menu asks again: nothing changes
  EXPECT_EQ(menu->FadeKind, FADE_NONE);
  uint32_t after = 0;
  menu->lpDSBuffer->GetCurrentPosition(&after, nullptr);
  EXPECT_EQ(before, after);
  StopMusic(false);
  EXPECT_FALSE(menu->IsPlaying());
  PlayMusic("menu.ogg", true);
  EXPECT_EQ(musicCurrent(), menu);
  EXPECT_EQ(menu->FadeKind, FADE_NONE);
  EXPECT_EQ(bufferVolume(menu), 0);  // full level at once
  auto reference = decodeOgg((root / "menu.ogg").string());
  auto start = pull(100);
  for (size_t i = 0; i < start.size(); ++i) ASSERT_EQ(start[i], reference[i]) << i;
}

TEST_F(Music, StopWithFadeStopsAfterASecondAndForgetsAQueuedTrack) {
  startSound();
  makeTrack("a.ogg", 440, 1.0);
  makeTrack("b.ogg", 660, 1.0);
  PlayMusic("a.ogg", true);
  Sound* a = musicCurrent();
  for (int i = 0; i < 25; ++i) soundUpdatePass();
  PlayMusic("b.ogg", true);
  StopMusic(true);
  EXPECT_EQ(musicNext(), nullptr);
  for (int i = 0; i < 20; ++i) soundUpdatePass();
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(musicCurrent(), a);
  EXPECT_FALSE(FindSound("b.ogg")->IsPlaying());
  PlayMusic(nullptr, true);  // no name, stopped: plain play of the current track
  EXPECT_TRUE(a->IsPlaying());
}
