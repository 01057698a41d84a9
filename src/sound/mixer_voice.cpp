// SPDX-License-Identifier: MIT
#include "sound/mixer_voice.h"

#include <cstddef>

namespace {

// This is 2^-32, which turns the low 32 bits of a 32.32 position into a fraction in [0,1).
constexpr float FRACTION_SCALE = 1.0f / 4294967296.0f;

// One channel sample as a 16-bit-scaled value.
template <int Bits>
inline float sampleAt(const uint8_t* data, uint32_t index) {
  if constexpr (Bits == 8) {
    // 8-bit samples are unsigned, centred at 128 and scaled by 256: 0 gives -32768, 128 gives 0,
    // and 255 gives 32512.
    return static_cast<float>((static_cast<int>(data[index]) - 128) * 256);
  } else {
    // The index counts 16-bit samples, and the bytes are assembled little-endian whatever the
    // host's byte order.
    const uint8_t* p = data + static_cast<std::size_t>(index) * 2;
    auto raw = static_cast<uint16_t>(p[0] | (p[1] << 8));
    return static_cast<float>(static_cast<int16_t>(raw));
  }
}

// Moves a silent voice along without reading its samples.
void advanceSilently(const VoiceSource& source, VoiceState& voice, int frames) {
  const uint64_t end = static_cast<uint64_t>(source.frames) << 32;
  // The whole chunk is jumped at once. With an end of 1000 frames, position 0, step 1<<32 and 1024
  // frames, a looping voice lands on frame 24.
  uint64_t target = voice.position + voice.step * static_cast<uint64_t>(frames);
  if (target < end) {
    voice.position = target;
  } else if (voice.looping) {
    voice.position = target % end;
  } else {
    voice.playing = false;
    voice.position = 0;
  }
}

template <int Bits, int Channels>
void mixTyped(const VoiceSource& source, VoiceState& voice, float* accumulator, int frames) {
  const uint32_t count = source.frames;
  const uint64_t end = static_cast<uint64_t>(count) << 32;
  const float gl = voice.gainLeft;
  const float gr = voice.gainRight;
  const bool loop = voice.looping;
  uint64_t pos = voice.position;
  for (int i = 0; i < frames; ++i) {
    // The wrap is checked before each read, so `index` always stays below `count`.
    if (pos >= end) {
      if (!loop) {
        voice.playing = false;
        voice.position = 0;
        return;
      }
      pos %= end;
    }
    auto index = static_cast<uint32_t>(pos >> 32);
    // For example, pos (5<<32)+0x80000000 gives index 5 and fraction 0.5; samples 100 and 200 give
    // 150.
    float fraction = static_cast<float>(static_cast<uint32_t>(pos)) * FRACTION_SCALE;
    uint32_t following = index + 1;
    // The last frame's neighbour is frame 0 when looping, and the frame itself otherwise.
    if (following >= count) following = loop ? 0 : index;
    float left, right;
    if constexpr (Channels == 1) {
      float a = sampleAt<Bits>(source.data, index);
      float b = sampleAt<Bits>(source.data, following);
      left = right = a + (b - a) * fraction;
    } else {
      float al = sampleAt<Bits>(source.data, index * 2);
      float ar = sampleAt<Bits>(source.data, index * 2 + 1);
      float bl = sampleAt<Bits>(source.data, following * 2);
      float br = sampleAt<Bits>(source.data, following * 2 + 1);
      left = al + (bl - al) * fraction;
      right = ar + (br - ar) * fraction;
    }
    accumulator[i * 2] += left * gl;
    accumulator[i * 2 + 1] += right * gr;
    pos += voice.step;
  }
  // The stored position is normalised below `end`. A voice that is not looping stops and rewinds
  // to 0.
  if (pos >= end) {
    if (loop) {
      pos %= end;
    } else {
      voice.playing = false;
      pos = 0;
    }
  }
  voice.position = pos;
}

}  // namespace

void mixVoice(const VoiceSource& source, VoiceState& voice, float* accumulator, int frames) {
  // With both gains zero, the samples are skipped but the position still advances, so the voice
  // keeps its timing.
  if (voice.gainLeft == 0.0f && voice.gainRight == 0.0f) {
    advanceSilently(source, voice, frames);
    return;
  }
  // Any bit depth other than 8 takes the 16-bit path; CreateSoundBuffer admits only 8 or 16.
  if (source.bits == 8) {
    if (source.channels == 1) mixTyped<8, 1>(source, voice, accumulator, frames);
    else mixTyped<8, 2>(source, voice, accumulator, frames);
  } else {
    if (source.channels == 1) mixTyped<16, 1>(source, voice, accumulator, frames);
    else mixTyped<16, 2>(source, voice, accumulator, frames);
  }
}
