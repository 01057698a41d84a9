// SPDX-License-Identifier: MIT
// Sounds over the device: loading, static and streamed buffers, fades, the registry.
#include <thread>

#include "sound/fwav.h"
#include "sound/sound_lock.h"
#include "sound_fixture.h"

using namespace soundtest;

class SoundLoad : public SoundFixture {};

// Checks the size limit: exactly 0x100000 bytes stays static, one more byte streams, and music
// mode streams at any size. Streamed sounds hold a ring of STREAM_RING_BYTES, and only they report
// a length.
TEST_F(SoundLoad, StaticUpToOneMebibyteAndStreamedAbove) {
  startSound();
  const struct {
    const char* name;
    size_t bytes;
    SoundMode mode;
    bool streams;
  } cases[] = {{"exact.wav", 0x100000, SoundMode::Effects, false},
               {"onemore.wav", 0x100001, SoundMode::Effects, true},
               {"music.wav", 4000, SoundMode::Music, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 8-bit mono at the default 44100 Hz, so the expected length is bytes / 44100 seconds, e.g.
    // 4000 bytes is about 0.0907 s.
    writeWav(c.name, {.channels = 1, .bits = 8, .data = std::vector<uint8_t>(c.bytes, 0x90)});
    Sound* s = CreateSound(c.name, c.mode);
    ASSERT_TRUE(s && s->lpDSBuffer);
    EXPECT_EQ(s->fsnd != nullptr, c.streams);
    EXPECT_EQ(s->lpDSBuffer->bytes(), c.streams ? STREAM_RING_BYTES : c.bytes);
    EXPECT_EQ(s->dwWritten, c.streams ? STREAM_RING_BYTES : c.bytes);
    EXPECT_FLOAT_EQ(s->GetLength(), c.streams ? float(c.bytes) / 44100.0f : 0.0f);
  }
  // The 8-bit music ring is padded with 8-bit silence after its 4000 bytes, not with zeros.
  Sound* music = FindSound("MUSIC.WAV");
  music->Play(false);
  auto out = pull(4100);
  // 8-bit 0x90 is 0x10 above the 0x80 midpoint, giving 0x10 * 256 in 16-bit. Index 3999 * 2 is the
  // left sample of the last data frame, and frame 4050 lies in the 0x80 padding, which maps to 0.
  EXPECT_EQ(out[3999 * 2], 0x10 * 256);
  EXPECT_EQ(out[4050 * 2], 0);
}

// A second request differing only in case returns the same Sound with its first mode. Empty, null
// and 64-character names return null without any message box.
TEST_F(SoundLoad, CreateSoundFindsByNameInAnyCaseAndKeepsTheFirstMode) {
  startSound();
  writeWav("data/sound/Click.wav", {.data = pcmBytes(tone(1000, 0.05, 9000))});
  Sound* a = CreateSound("data\\sound\\click.wav", SoundMode::Effects);
  Sound* b = CreateSound("DATA\\SOUND\\CLICK.WAV", SoundMode::Music);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->sndMode, SoundMode::Effects);
  EXPECT_EQ(CreateSound("", SoundMode::Effects), nullptr);
  EXPECT_EQ(CreateSound(nullptr, SoundMode::Effects), nullptr);
  EXPECT_EQ(CreateSound(std::string(64, 'x').c_str(), SoundMode::Effects), nullptr);
  EXPECT_TRUE(headless->messageBoxes().empty());
}

TEST_F(SoundLoad, UndecodableFilesShowTheBoxAndStaySilent) {
  startSound();
  writeFile(root / "noise.mp3", std::vector<uint8_t>(100, 1));
  writeFile(root / "bad.ogg", std::vector<uint8_t>(100, 1));
  writeWav("adpcm.wav", {.data = std::vector<uint8_t>(100), .formatTag = 2});
  // The order matters: the boxes below are checked by position.
  for (const char* name : {"noise.mp3", "bad.ogg", "gone.wav", "adpcm.wav"}) {
    SCOPED_TRACE(name);
    Sound* s = CreateSound(name, SoundMode::Effects);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->lpDSBuffer, nullptr);
    EXPECT_EQ(s->fsnd, nullptr);
    s->Play(true);  // does nothing
    EXPECT_FALSE(s->IsPlaying());
  }
  const auto& boxes = headless->messageBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].caption, "sound file is bad");
  EXPECT_EQ(boxes[0].text, "noise.mp3");
  EXPECT_EQ(boxes[2].text, "gone.wav");
  // A format the device refuses: the game's damaged file, told once a run.
  EXPECT_EQ(boxes[3].caption, "missing game file");
  EXPECT_NE(boxes[3].text.find("adpcm.wav"), std::string::npos);
  // The failing device call is written to the failure log with its result code.
  EXPECT_NE(gerrLog().find("lpDS->CreateSoundBuffer(&dsbd, &lpDSBuffer, 0) = -3"),
            std::string::npos);
}

// With no device, every call runs but nothing plays, no box appears and the failure log stays
// empty.
TEST_F(SoundLoad, WithoutADeviceEverythingIsSilentAndQuiet) {
  startSound(false);
  writeWav("t.wav", {.data = pcmBytes(tone(440, 0.1, 9000))});
  EXPECT_FALSE(SoundHasDevice());
  Sound* s = CreateSound("t.wav", SoundMode::Effects);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->lpDSBuffer, nullptr);
  s->Play(false);
  s->Fade(FADE_OUT, nullptr);
  soundUpdatePass();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->Duplicate()->lpDSBuffer, nullptr);
  EXPECT_TRUE(headless->messageBoxes().empty());
  EXPECT_EQ(gerrLog(), "");
}

// While the callback runs, both nested levels of the lock are released, so another thread can take
// it. Afterwards this thread holds it again, so a second thread's try_lock fails.
TEST(SoundLockTest, MessageBoxesRunWithTheLockReleased) {
  // Static so the captureless lambdas can set it.
  static bool otherThreadGotIt = false;
  SoundLock outer;
  {
    SoundLock inner;  // two levels deep, as inside a Duplicate's Load
    withoutSoundLock(
        [](const char*) {
          std::thread other([] {
            otherThreadGotIt = soundLock().try_lock();
            if (otherThreadGotIt) soundLock().unlock();
          });
          other.join();
        },
        "x");
  }
  EXPECT_TRUE(otherThreadGotIt);
  std::thread after([] { otherThreadGotIt = soundLock().try_lock(); });
  after.join();
  EXPECT_FALSE(otherThreadGotIt);  // taken back by this thread
}

class SoundPlay : public SoundFixture {};

// A fade out steps down 50 thousandths each pass: pass 10 gives 0.8 * 500 / 1000 = 0.4. On pass 20
// the sound stops, its volume returns to 0.8, and the callback runs once; a further pass does not
// call it again.
TEST_F(SoundPlay, FadeOutTakesTwentyPassesRestoresTheLevelAndCallsBackOnce) {
  startSound();
  writeWav("t.wav", {.data = pcmBytes(tone(440, 0.5, 9000))});
  Sound* s = CreateSound("t.wav", SoundMode::Effects);
  ASSERT_TRUE(s && s->lpDSBuffer);
  static int calls = 0;
  calls = 0;
  s->SetVolume(0.8f);
  s->Play(true);
  s->Fade(FADE_OUT, [] { ++calls; });
  for (int pass = 1; pass <= 19; ++pass) {
    SCOPED_TRACE(pass);
    soundUpdatePass();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(bufferVolume(s), ToDirectVolume(0.8f * float(1000 - 50 * pass) * 0.001f));
  }
  EXPECT_EQ(calls, 0);
  soundUpdatePass();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(bufferVolume(s), ToDirectVolume(0.8f));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s->bUpdate);
  soundUpdatePass();
  EXPECT_EQ(calls, 1);
}

// Fade in sets -1000 (-10 dB) before playing. Play itself applies step one at 0.05, pass 19
// reaches 0.95, and pass 20 ends at full volume (0) with the fade cleared.
TEST_F(SoundPlay, FadeInStartsAtMinusTenDecibelsAndRisesInTwentySteps) {
  startSound();
  writeWav("t.wav", {.data = pcmBytes(tone(440, 0.5, 9000))});
  Sound* s = CreateSound("t.wav", SoundMode::Effects);
  s->Fade(FADE_IN, nullptr);
  EXPECT_EQ(bufferVolume(s), -1000);
  s->Play(true);  // Play runs one Update: the first step
  EXPECT_EQ(bufferVolume(s), ToDirectVolume(0.05f));
  for (int pass = 2; pass <= 19; ++pass) soundUpdatePass();
  EXPECT_EQ(bufferVolume(s), ToDirectVolume(0.95f));
  soundUpdatePass();
  EXPECT_EQ(bufferVolume(s), 0);
  EXPECT_EQ(s->FadeKind, FADE_NONE);
  EXPECT_TRUE(s->IsPlaying());
}

// Capacity grows by half each time it is exceeded: 200, 300, 450. Destroyed entries leave null
// holes, the count does not shrink, and the lowest hole is filled first (17, then 40). Missing
// files still get entries.
TEST_F(SoundPlay, RegistryGrowsByHalfAndReusesHoles) {
  startSound(false);
  EXPECT_EQ(soundRegistryCapacity(), 200);
  std::vector<Sound*> sounds;
  for (int i = 0; i < 200; ++i)
    sounds.push_back(CreateSound(("s" + std::to_string(i) + ".wav").c_str(), SoundMode::Effects));
  EXPECT_EQ(soundRegistryCount(), 200);
  EXPECT_EQ(soundRegistryCapacity(), 200);
  Sound* extra = CreateSound("s200.wav", SoundMode::Effects);
  EXPECT_EQ(soundRegistryCapacity(), 300);
  EXPECT_EQ(soundRegistryAt(200), extra);
  EXPECT_EQ(soundRegistryAt(17), sounds[17]);  // copied over in order
  DestroySound(sounds[17]);
  DestroySound(sounds[40]);
  EXPECT_EQ(soundRegistryAt(17), nullptr);
  EXPECT_EQ(soundRegistryCount(), 201);  // never shrinks
  Sound* next = CreateSound("new.wav", SoundMode::Effects);
  EXPECT_EQ(soundRegistryAt(17), next);
  Sound* dup = next->Duplicate();
  EXPECT_EQ(soundRegistryAt(40), dup);
  EXPECT_EQ(FindSound("S5.WAV"), sounds[5]);
  EXPECT_EQ(FindSound("s17.wav"), nullptr);
  // 201 slots are used, so t201 to t299 bring the count to 300 and t300 forces the growth to 450.
  for (int i = 201; i < 300; ++i)
    CreateSound(("t" + std::to_string(i) + ".wav").c_str(), SoundMode::Effects);
  CreateSound("t300.wav", SoundMode::Effects);
  EXPECT_EQ(soundRegistryCapacity(), 450);
}

// The copy holds 2205 frames, so pulling 2215 frames ends it. Only then does the purge clear its
// slot 1, while the original in slot 0 stays.
TEST_F(SoundPlay, TemporaryCopiesArePurgedOnceTheyStop) {
  startSound();
  writeWav("t.wav", {.data = pcmBytes(tone(440, 0.05, 9000))});
  Sound* s = CreateSound("t.wav", SoundMode::Effects);
  Sound* copy = s->Duplicate();
  ASSERT_TRUE(copy->lpDSBuffer);
  copy->bTemporary = true;
  copy->Play(false);
  PurgeTemporarySounds();
  EXPECT_EQ(soundRegistryAt(1), copy);  // still playing
  pull(44100 / 20 + 10);
  PurgeTemporarySounds();
  EXPECT_EQ(soundRegistryAt(1), nullptr);
  EXPECT_EQ(soundRegistryAt(0), s);
}

TEST_F(SoundPlay, NonLoopingStreamStopsByItselfAndReplaysFromTheStart) {
  startSound();
  // 0.6 s of a ramp pattern in music mode (always streams), well below one ring.
  std::vector<int16_t> pcm;
  // 26460 frames is 0.6 s at 44100 Hz. Left ramps over 1..20000 and right is its negative, so a
  // sample out of place would show up as a mismatch.
  for (int i = 0; i < 26460; ++i) {
    pcm.push_back(static_cast<int16_t>(i % 20000 + 1));
    pcm.push_back(static_cast<int16_t>(-(i % 20000) - 1));
  }
  writeWav("stream.wav", {.data = pcmBytes(pcm)});
  Sound* s = CreateSound("stream.wav", SoundMode::Music);
  ASSERT_TRUE(s && s->fsnd);
  s->Play(false);
  std::vector<int16_t> out;
  int passes = 0;
  // The pass limit makes a stream that never stops fail rather than hang.
  while (s->IsPlaying() && passes < 100) {
    tick(out);
    ++passes;
  }
  // It stops on its own, no later than the pass after the data ends and at most one refill
  // span before it.
  double stoppedAt = passes * 0.05;
  // With 50 ms passes, stopping must fall between 0.55 s and 0.65 s.
  EXPECT_GE(stoppedAt, 0.6 - 0.05 - 1e-9);
  EXPECT_LE(stoppedAt, 0.65 + 1e-9);
  for (size_t i = 0; i < std::min(out.size(), pcm.size()); ++i)
    ASSERT_EQ(out[i], pcm[i]) << "sample " << i;
  // One more period after the stop must be fully silent on the left.
  auto after = pull(2205);
  EXPECT_EQ(channelRms(after, 0, 2205, 0), 0.0);
  // A later Play starts again from the first sample.
  s->Play(false);
  auto again = pull(100);
  EXPECT_EQ(again[0], pcm[0]);
  EXPECT_EQ(again[199], pcm[199]);
}
