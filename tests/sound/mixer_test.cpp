// SPDX-License-Identifier: MIT
// The emulated sound device: buffer creation, what the mix sounds like, cursors and locks.
#include <cmath>
#include <cstring>

#include "sound_fixture.h"

using namespace soundtest;

namespace {

// Block alignment and byte rate follow from the other fields: stereo 16-bit at 44100 Hz gives
// 4-byte blocks and 176400 bytes per second.
WaveFormat pcmFormat(uint16_t channels, uint16_t bits, uint32_t rate) {
  WaveFormat f;
  f.wFormatTag = FORMAT_PCM;
  f.nChannels = channels;
  f.wBitsPerSample = bits;
  f.nSamplesPerSec = rate;
  f.nBlockAlign = static_cast<uint16_t>(channels * bits / 8);
  f.nAvgBytesPerSec = rate * f.nBlockAlign;
  return f;
}

// Sizes the buffer to the bytes and fills it through one lock from offset 0 over the whole buffer,
// so everything lands in the first span. Failures go through EXPECT, and a null buffer is returned
// for the caller to ASSERT on.
std::unique_ptr<MixBuffer> makeBuffer(SoundDevice& device, const WaveFormat& format,
                                      const std::vector<uint8_t>& bytes, bool isStatic = true) {
  BufferDesc desc;
  desc.dwFlags = isStatic ? SNDBUF_STATIC : SNDBUF_GETCURRENTPOSITION2;
  desc.dwBufferBytes = static_cast<uint32_t>(bytes.size());
  desc.format = format;
  std::unique_ptr<MixBuffer> buffer;
  EXPECT_EQ(device.CreateSoundBuffer(&desc, &buffer, 0), SND_OK);
  if (!buffer) return buffer;
  uint8_t *p1, *p2;
  uint32_t s1, s2;
  EXPECT_EQ(buffer->Lock(0, desc.dwBufferBytes, &p1, &s1, &p2, &s2), SND_OK);
  std::memcpy(p1, bytes.data(), s1);
  EXPECT_EQ(buffer->Unlock(p1, s1, p2, s2), SND_OK);
  return buffer;
}

// The output is interleaved stereo, so index 2*i is frame i's left sample and 2*i+1 its right.
std::vector<int16_t> mix(int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  mixerMix(out.data(), frames);
  return out;
}

// Stereo 16-bit frames whose left sample is the frame index and right its negation.
std::vector<uint8_t> rampBytes(int frames) {
  std::vector<int16_t> s;
  for (int i = 0; i < frames; ++i) {
    s.push_back(static_cast<int16_t>(i));
    s.push_back(static_cast<int16_t>(-i));
  }
  return pcmBytes(s);
}

}  // namespace

// Rates pass from 100 to 100000 Hz inclusive, and only 1 or 2 channels of 8 or 16 bits pass. A bad
// format gives SNDERR_BADFORMAT, while a 3-byte size is refused as an invalid parameter even
// though 4 bytes pass.
TEST(Mixer, RefusesFormatsItCannotPlay) {
  SoundDevice device;
  struct Case {
    const char* what;
    WaveFormat format;
    uint32_t bytes;
    long expected;
  };
  WaveFormat adpcm = pcmFormat(2, 16, 44100);
  adpcm.wFormatTag = 2;
  WaveFormat badAlign = pcmFormat(2, 16, 44100);
  badAlign.nBlockAlign = 3;
  const Case cases[] = {
      {"16-bit stereo", pcmFormat(2, 16, 44100), 1000, SND_OK},
      {"8-bit mono 100 Hz", pcmFormat(1, 8, 100), 4, SND_OK},
      {"100000 Hz", pcmFormat(1, 16, 100000), 8, SND_OK},
      {"compressed", adpcm, 1000, SNDERR_BADFORMAT},
      {"three channels", pcmFormat(3, 16, 44100), 1200, SNDERR_BADFORMAT},
      {"24-bit", pcmFormat(2, 24, 44100), 1200, SNDERR_BADFORMAT},
      {"99 Hz", pcmFormat(1, 16, 99), 1000, SNDERR_BADFORMAT},
      {"100001 Hz", pcmFormat(1, 16, 100001), 1000, SNDERR_BADFORMAT},
      {"block alignment", badAlign, 1000, SNDERR_BADFORMAT},
      {"all zero", WaveFormat{}, 1000, SNDERR_BADFORMAT},
      {"3 bytes", pcmFormat(1, 8, 44100), 3, SNDERR_INVALIDPARAM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BufferDesc desc;
    desc.dwFlags = SNDBUF_STATIC;
    desc.dwBufferBytes = c.bytes;
    desc.format = c.format;
    std::unique_ptr<MixBuffer> buffer;
    EXPECT_EQ(device.CreateSoundBuffer(&desc, &buffer, 0), c.expected);
    // A refused creation must leave the out pointer empty.
    EXPECT_EQ(buffer != nullptr, c.expected == SND_OK);
  }
}

// Volume and pan are in hundredths of a decibel. A positive pan lowers only the left side and a
// negative pan only the right, on top of the volume. Each expected sample is 10000 times the gain,
// allowing half a unit for rounding.
TEST(Mixer, VolumeAndPanAttenuateAsDecibels) {
  SoundDevice device;
  auto buffer =
      makeBuffer(device, pcmFormat(1, 16, 44100), pcmBytes(std::vector<int16_t>(4410, 10000)));
  ASSERT_TRUE(buffer);
  const struct {
    long volume, pan;
  } cases[] = {{0, 0},        {-600, 0},  {-2000, 0},  {0, 600},   {0, -600},
               {-1000, 2000}, {0, 10000}, {0, -10000}, {-10000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << " " << c.pan);
    ASSERT_EQ(buffer->SetVolume(c.volume), SND_OK);
    ASSERT_EQ(buffer->SetPan(c.pan), SND_OK);
    ASSERT_EQ(buffer->SetCurrentPosition(0), SND_OK);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), SND_OK);
    auto out = mix(100);
    buffer->Stop();
    double g = gainOf(c.volume);
    double left = 10000 * g * (c.pan > 0 ? gainOf(-c.pan) : 1.0);
    double right = 10000 * g * (c.pan < 0 ? gainOf(c.pan) : 1.0);
    EXPECT_NEAR(out[50 * 2], left, 0.51);
    EXPECT_NEAR(out[50 * 2 + 1], right, 0.51);
  }
  // Volume must lie in -10000..0, pan in -10000..10000 and frequency in 100..100000 Hz.
  for (long bad : {1L, -10001L}) EXPECT_EQ(buffer->SetVolume(bad), SNDERR_INVALIDPARAM);
  for (long bad : {10001L, -10001L}) EXPECT_EQ(buffer->SetPan(bad), SNDERR_INVALIDPARAM);
  for (uint32_t bad : {99u, 100001u}) EXPECT_EQ(buffer->SetFrequency(bad), SNDERR_INVALIDPARAM);
  // Starting v at 1 makes an untouched output visible.
  long v = 1;
  buffer->GetVolume(&v);
  EXPECT_EQ(v, -10000);  // the last good value stays
}

TEST(Mixer, ConvertsFormatsAndSumsWithSaturation) {
  SoundDevice device;
  // 8-bit unsigned mono: 0x80 is silence, 0xC0 is +16384 on both sides.
  auto eight = makeBuffer(device, pcmFormat(1, 8, 44100), std::vector<uint8_t>(441, 0xC0));
  auto sixteen =
      makeBuffer(device, pcmFormat(2, 16, 44100), pcmBytes(std::vector<int16_t>(882, 20000)));
  ASSERT_TRUE(eight && sixteen);
  eight->Play(0, 0, 0);
  auto out = mix(10);
  EXPECT_EQ(out[0], 16384);
  EXPECT_EQ(out[1], 16384);
  sixteen->Play(0, 0, 0);
  out = mix(10);
  EXPECT_EQ(out[0], 32767);  // 16384 + 20000 saturates
  // A level of -10000 must silence a buffer outright, whether set as volume or as full pan.
  eight->SetVolume(-10000);
  sixteen->SetPan(-10000);
  out = mix(10);
  EXPECT_EQ(out[0], 20000);
  EXPECT_EQ(out[1], 0);
}

// The ramp makes each mixed left sample name its source frame, so positions can be read off the
// output.
TEST(Mixer, NonLoopingBufferStopsAndRewindsAndPlayKeepsPosition) {
  SoundDevice device;
  auto buffer = makeBuffer(device, pcmFormat(2, 16, 44100), rampBytes(1000));
  ASSERT_TRUE(buffer);
  ASSERT_EQ(buffer->Play(0, 0, 0), SND_OK);
  auto out = mix(300);
  EXPECT_EQ(out[299 * 2], 299);
  uint32_t play = 0, status = 0;
  buffer->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 300u * 4);  // the next frame to mix, never ahead of it
  // Play while playing keeps the position and takes the new loop flag.
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  out = mix(800);
  EXPECT_EQ(out[0], 300);
  EXPECT_EQ(out[699 * 2], 999);
  EXPECT_EQ(out[700 * 2], 0);  // looped to the start
  // The looping pass ran from frame 300 through 999 and then 0 to 99, so Stop leaves the position
  // at 100.
  buffer->Play(0, 0, 0);
  buffer->Stop();
  buffer->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 100u * 4);  // Stop keeps the position
  buffer->Play(0, 0, 0);
  // Resuming at 100, frames 100 to 999 fill outputs 0 to 899.
  out = mix(1000);
  EXPECT_EQ(out[899 * 2], 999);
  EXPECT_EQ(out[901 * 2], 0);  // silence after the end, not a loop (which would give 1)
  buffer->GetStatus(&status);
  EXPECT_EQ(status & SNDSTATUS_PLAYING, 0u);
  buffer->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 0u);  // rewound, so a replay starts from the beginning
  // After the rewind, the second output frame is source frame 1.
  buffer->Play(0, 0, 0);
  out = mix(2);
  EXPECT_EQ(out[2], 1);
}

// At 22050 Hz the original is mid-buffer after 100 output frames. The copy still starts stopped at
// 0 and takes only volume, pan and frequency.
TEST(Mixer, DuplicatesShareSamplesButNotState) {
  SoundDevice device;
  auto original = makeBuffer(device, pcmFormat(2, 16, 44100), rampBytes(500));
  ASSERT_TRUE(original);
  original->SetVolume(-600);
  original->SetPan(300);
  original->SetFrequency(22050);
  original->Play(0, 0, DSBPLAY_LOOPING);
  mix(100);
  std::unique_ptr<MixBuffer> copy;
  ASSERT_EQ(device.DuplicateSoundBuffer(original, &copy), SND_OK);
  long v = 0, p = 0;
  uint32_t hz = 0, status = 1, play = 1;
  copy->GetVolume(&v);
  copy->GetPan(&p);
  copy->GetFrequency(&hz);
  copy->GetStatus(&status);
  copy->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(v, -600);
  EXPECT_EQ(p, 300);
  EXPECT_EQ(hz, 22050u);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(play, 0u);
  // Writing through the original changes what the copy plays: the memory is shared.
  original->Stop();
  uint8_t *p1, *p2;
  uint32_t s1, s2;
  ASSERT_EQ(original->Lock(0, 4, &p1, &s1, &p2, &s2), SND_OK);
  // Little-endian bytes making frame 0's left sample 0x1234.
  const uint8_t frame[4] = {0x34, 0x12, 0, 0};
  std::memcpy(p1, frame, 4);
  original->Unlock(p1, s1, p2, s2);
  copy->SetVolume(0);
  copy->SetPan(0);
  copy->SetFrequency(44100);
  copy->Play(0, 0, 0);
  auto out = mix(1);
  EXPECT_EQ(out[0], 0x1234);
  original.reset();  // the copy keeps the samples alive
  out = mix(1);
  // At 44100 Hz the copy moves one source frame per output frame, so the next output is frame 1.
  EXPECT_EQ(out[0], 1);
}

// Locking 2000 bytes from offset 3000 in a 4000-byte ring splits into 1000 bytes at the end and
// 1000 from the base. Only one lock may be open at a time.
TEST(Mixer, LockSplitsAWrappingSpanAndResamplingMovesTheCursor) {
  SoundDevice device;
  auto ring = makeBuffer(device, pcmFormat(2, 16, 22050), std::vector<uint8_t>(4000, 0), false);
  ASSERT_TRUE(ring);
  uint8_t *p1, *p2;
  uint32_t s1, s2;
  ASSERT_EQ(ring->Lock(3000, 2000, &p1, &s1, &p2, &s2), SND_OK);
  EXPECT_EQ(s1, 1000u);
  EXPECT_EQ(s2, 1000u);
  EXPECT_EQ(p2 + 3000, p1);
  EXPECT_EQ(ring->Lock(0, 4, &p1, &s1, &p2, &s2), SNDERR_INVALIDPARAM);  // already locked
  EXPECT_EQ(ring->Unlock(p1, s1, p2, s2), SND_OK);
  EXPECT_EQ(ring->Unlock(p1, s1, p2, s2), SNDERR_NOTLOCKED);
  EXPECT_EQ(ring->Lock(4000, 4, &p1, &s1, &p2, &s2), SNDERR_INVALIDPARAM);
  EXPECT_EQ(ring->Lock(0, 4001, &p1, &s1, &p2, &s2), SNDERR_INVALIDPARAM);
  // At 22050 Hz the cursor moves half a frame per output frame.
  ring->Play(0, 0, DSBPLAY_LOOPING);
  mix(400);
  uint32_t play = 0;
  ring->GetCurrentPosition(&play, nullptr);
  // Half a frame per output over 400 outputs gives 200 frames, which is 800 bytes.
  EXPECT_EQ(play, 200u * 4);
  ring->SetFrequency(88200);
  mix(400);
  ring->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 0u);  // 200 + 800 frames wraps the 1000-frame ring to 0
}

// At 22050 Hz each source frame spans two outputs, so odd outputs fall halfway: 0 and 1000 give
// 500. The last output holds 3000 past the final frame.
TEST(Mixer, LinearInterpolationBetweenSourceFrames) {
  SoundDevice device;
  std::vector<int16_t> s = {0, 0, 1000, 1000, 2000, 2000, 3000, 3000};
  auto buffer = makeBuffer(device, pcmFormat(2, 16, 22050), pcmBytes(s));
  ASSERT_TRUE(buffer);
  buffer->Play(0, 0, 0);
  auto out = mix(8);
  const int16_t expected[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 3000};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[static_cast<size_t>(i) * 2], expected[i]) << i;
}
