// SPDX-License-Identifier: MIT
// Level, pan and frequency conversions, and how bad values reach the device.
#include <cmath>
#include <limits>

#include "sound_fixture.h"

using namespace soundtest;

// Each level maps to a fixed device value: 1.0 gives 0, lower levels give ever more negative
// values, and 0.00196, 0.001 and 0 all land on -10000, the lowest value the table reaches.
TEST(SoundVolume, ToDirectVolumeTable) {
  const struct {
    float level;
    long expected;
  } cases[] = {{1.0f, 0},          {0.9f, -73},    {0.8f, -159},    {0.75f, -208},
               {0.5f, -512},       {0.25f, -1093}, {0.1f, -1973},   {0.01f, -4881},
               {0.00196f, -10000}, {0.0f, -10000}, {0.001f, -10000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(ToDirectVolume(c.level), c.expected);
  }
  // Above 1 the result is positive (the device refuses it); below 0 or NaN it is outside the
  // device's range altogether.
  EXPECT_GT(ToDirectVolume(1.5f), 0);
  EXPECT_LT(ToDirectVolume(-0.5f), -10000);
  EXPECT_LT(ToDirectVolume(std::numeric_limits<float>::quiet_NaN()), -10000);
}

class SoundConversion : public SoundFixture {};

// Each case sets one property through the Sound and reads back what the buffer itself holds, so
// the conversion and the hand-over to the device are both checked.
TEST_F(SoundConversion, PanFrequencyAndVolumeReachTheBuffer) {
  startSound();
  writeWav("tone.wav", {.data = pcmBytes(tone(440, 0.1, 8000))});
  Sound* s = CreateSound("tone.wav", SoundMode::Effects);
  ASSERT_TRUE(s && s->lpDSBuffer);
  const struct {
    float pan;
    long expected;
  } pans[] = {{0.0f, 0},      {0.5f, 512},   {-0.5f, -512},  {0.25f, 208},
              {-0.25f, -208}, {1.0f, 10000}, {-1.0f, -10000}};
  // Pan mirrors the volume table: a pan of ±p gives ∓ToDirectVolume(1 - p), so 0.25 gives 208 (the
  // level 0.75 row) and 1.0 gives 10000 (the level 0 row).
  for (const auto& c : pans) {
    SCOPED_TRACE(c.pan);
    s->SetPan(c.pan);
    // Starting at 1, which no case expects, so a GetPan that wrote nothing cannot pass.
    long pan = 1;
    ASSERT_EQ(s->lpDSBuffer->GetPan(&pan), SND_OK);
    EXPECT_EQ(pan, c.expected);
  }
  const struct {
    float f;
    uint32_t hz;
  } frequencies[] = {{0.001f, 100}, {3.0f, 100000}, {1.0f, 44100}, {0.5f, 22050}};
  // The factor multiplies 44100 and the result is clamped to 100..100000: 0.5 gives 22050, while
  // 0.001 (44.1 Hz) rises to 100 and 3.0 (132300 Hz) falls to 100000.
  for (const auto& c : frequencies) {
    SCOPED_TRACE(c.f);
    s->SetFrequency(c.f);
    uint32_t hz = 0;
    ASSERT_EQ(s->lpDSBuffer->GetFrequency(&hz), SND_OK);
    EXPECT_EQ(hz, c.hz);
  }
  // Master 0 silences; 1.0 with master 1.0 is full; GetVolume inverts SetVolume.
  SetModeVolume(0.0f, SoundMode::Effects);
  EXPECT_EQ(bufferVolume(s), -10000);
  EXPECT_FLOAT_EQ(s->GetVolume(), 1.0f);  // no inverse through a zero master
  SetModeVolume(1.0f, SoundMode::Effects);
  EXPECT_EQ(bufferVolume(s), 0);
  // With the master at 1.0 the buffer gets the level's own table value, -512 for 0.5.
  s->SetVolume(0.5f);
  EXPECT_EQ(bufferVolume(s), -512);
  EXPECT_FLOAT_EQ(s->GetVolume(), 128.0f / 255.0f);  // 0.5 * 255 rounds to 128
  // None of these in-range settings may leave an error record.
  EXPECT_EQ(gerrLog(), "");
}

TEST_F(SoundConversion, BadLevelsAreRefusedAndRecordedAndTheOldValueStays) {
  startSound();
  writeWav("tone.wav", {.data = pcmBytes(tone(440, 0.1, 8000))});
  Sound* s = CreateSound("tone.wav", SoundMode::Effects);
  ASSERT_TRUE(s && s->lpDSBuffer);
  s->SetVolume(0.5f);
  s->SetPan(0.5f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 1.5 converts to a positive value and -0.2 and NaN to values below -10000, so the device
  // refuses each and the -512 set from 0.5 stays.
  for (float bad : {1.5f, -0.2f, nan}) {
    SCOPED_TRACE(bad);
    s->SetVolume(bad);
    EXPECT_EQ(bufferVolume(s), -512);
  }
  for (float bad : {1.5f, -3.0f, nan}) {
    SCOPED_TRACE(bad);
    s->SetPan(bad);
    long pan = 0;
    // Its result is not checked; pan starts at 0, so a failed read would still show as a mismatch
    // with 512.
    s->lpDSBuffer->GetPan(&pan);
    EXPECT_EQ(pan, 512);
  }
  std::string log = gerrLog();
  EXPECT_NE(log.find("gsound line: "), std::string::npos);
  // The record holds the failing call as written in the source, followed by the code it returned,
  // -2.
  EXPECT_NE(
      log.find(
          "lpDSBuffer->SetVolume(ToDirectVolume(volume * sndVolume[modeIndex(sndMode)])) = -2"),
      std::string::npos);
  EXPECT_NE(log.find("lpDSBuffer->SetPan(ipan) = -2"), std::string::npos);
}
