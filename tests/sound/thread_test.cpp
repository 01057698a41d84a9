// SPDX-License-Identifier: MIT
// The real update thread and an audio thread running while the main thread creates, plays,
// duplicates, purges and destroys sounds and changes music. Run under ThreadSanitizer too.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "sound/sound_lock.h"
#include "sound_fixture.h"

using namespace soundtest;

class SoundThreads : public SoundFixture {};
class SoundThreadsDeathTest : public SoundFixture {};

// exit() while the update thread runs (a library may call it: Xlib does when the display goes
// away) ends the process with exit()'s status: never std::terminate from the running thread's
// destructor, nor a hang when the caller holds the sound lock the update pass waits for.
TEST_F(SoundThreadsDeathTest, ExitWhileTheUpdateThreadRunsEndsWithTheStatus) {
  writeWav("data/sound/long.wav", {.channels = 1, .data = pcmBytes(tone(200, 2, 3000, 1))});
  for (bool holdLock : {false, true}) {
    SCOPED_TRACE(holdLock ? "holding the sound lock" : "without the sound lock");
    EXPECT_EXIT(
        {
          startSound(true, true);
          Sound* sound = CreateSound("data\\sound\\long.wav", SoundMode::Effects);
          if (!sound) std::_Exit(90);
          sound->Play(true);
          std::this_thread::sleep_for(std::chrono::milliseconds(60));  // passes under way
          std::optional<SoundLock> lock;
          if (holdLock) lock.emplace();
          std::exit(5);
        },
        ::testing::ExitedWithCode(5), "");
  }
}

TEST_F(SoundThreads, MainThreadWorkRacesNothingWhileTheUpdateAndAudioThreadsRun) {
  for (const char* name : {"a.wav", "b.wav"})
    writeWav(std::string("data/sound/") + name, {.data = pcmBytes(tone(700, 0.03, 6000))});
  writeWav("data/sound/long.wav", {.channels = 1, .data = pcmBytes(tone(200, 12, 3000, 1))});
  writeText(root / "data/sound/sound.ini",
            "[main]\npan=1\nmaxvolume=1\nminvolume=0.5\nr=800\n"
            "[pop]\nname0=data\\sound\\a.wav\nname1=data\\sound\\b.wav\n");
  ASSERT_TRUE(encodeOgg((root / "m1.ogg").string(), tone(300, 0.4, 8000), 2, 44100));
  ASSERT_TRUE(encodeOgg((root / "m2.ogg").string(), tone(450, 0.4, 8000), 2, 44100));
  startSound(true, true);
  LoadSoundCatalogue("data\\sound\\sound.ini");
  SoundGroup* pop = LoadSoundGroup("data\\sound\\sound.ini", "pop");
  ASSERT_NE(pop, nullptr);

  std::atomic<bool> running{true};
  std::atomic<long> loudFrames{0};
  std::thread audio([&] {
    std::vector<int16_t> out(1024 * 2);
    while (running) {
      headless->pullAudio(out.data(), 1024);
      for (size_t i = 0; i < out.size(); i += 2)
        if (out[i] != 0) loudFrames.fetch_add(1, std::memory_order_relaxed);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });

  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  int round = 0;
  Sound* streamed =
      CreateSound("data\\sound\\long.wav", SoundMode::Effects);  // above 1 MiB: streams
  ASSERT_TRUE(streamed && streamed->fsnd);
  streamed->Play(true);
  while (std::chrono::steady_clock::now() < until) {
    ++round;
    PlaySoundGroup(pop, round % 800, 0, 400, 0);
    if (round % 7 == 0) PlayMusic(round % 14 == 0 ? "m1.ogg" : "m2.ogg", true);
    if (round % 11 == 0) {
      Sound* copy = streamed->Duplicate();  // a second ring with its own source
      copy->Play(true);
      copy->Fade(FADE_OUT, nullptr);
      copy->bTemporary = true;
    }
    if (round % 13 == 0) SetModeVolume(float(round % 10) / 10.0f, SoundMode::Music);
    if (round % 17 == 0) {
      Sound* extra = CreateSound(("data\\sound\\x" + std::to_string(round) + ".wav").c_str(),
                                 SoundMode::Effects);
      DestroySound(extra);
    }
    PurgeTemporarySounds();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  StopMusic(false);
  running = false;
  audio.join();
  EXPECT_GT(round, 50);
  EXPECT_GT(loudFrames.load(), 44100 / 2);
  EXPECT_TRUE(streamed->IsPlaying());
  ShutdownSound();  // joins the thread before any sound goes
  EXPECT_EQ(mixerVoiceCount(), 0);
}
