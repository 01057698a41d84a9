// SPDX-License-Identifier: MIT
// The per-voice state of the mixer and the resampling loop that adds one voice into the mix.
// Everything here runs under the mixer lock.
#pragma once
#include <cstdint>

#include "sound/recycled.h"

struct VoiceState : Recycled<VoiceState> {
  bool playing = false;
  bool looping = false;
  uint64_t position = 0;  // frames, 32.32 fixed point
  uint64_t step = 0;      // source frames per output frame, 32.32 fixed point
  long volume = 0;        // hundredths of a decibel
  long pan = 0;
  uint32_t frequency = 0;
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
};

struct VoiceSource {
  const uint8_t* data;
  uint32_t frames;
  int channels;
  int bits;
};

// Adds `frames` output frames of the voice into the interleaved stereo accumulator, advancing its
// position. A looping voice wraps; one that is not stops at its end and rewinds to 0. Samples are
// interpolated linearly, so at the output rate they pass through unchanged.
void mixVoice(const VoiceSource& source, VoiceState& voice, float* accumulator, int frames);
