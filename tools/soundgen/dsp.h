// SPDX-License-Identifier: MIT
// Small offline signal toolkit for the sound generator: tones, filtered noise, envelopes and the
// mixing and level helpers every effect is built from. Everything is deterministic: noise comes
// from a seeded generator of our own, never from the C library or the clock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sg {

inline constexpr int kRate = 44100;  // every buffer of the generator runs at this rate
using Samples = std::vector<float>;  // mono, -1..1

size_t framesOf(float seconds);

// Seeded white noise in -1..1 (a 32-bit linear congruential generator).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float next();

 private:
  uint32_t state_;
};

// A pitched voice: a sum of partials (frequency ratio, gain) with an exponential pitch glide from
// freq to freqEnd, a linear attack, an exponential decay (time constant in seconds) and a short
// linear release at the end. Optional frequency modulation gives bell and metal colours.
struct ToneShape {
  float seconds = 0.2f;
  float freq = 440.0f;
  float freqEnd = 0.0f;  // 0: no glide
  float attack = 0.002f;
  float decay = 0.1f;
  float release = 0.01f;
  std::vector<std::pair<float, float>> partials{{1.0f, 1.0f}};
  float fmRatio = 0.0f;
  float fmIndex = 0.0f;
  float fmDecay = 0.05f;  // time constant of the modulation index
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // fraction of the frequency
};
Samples renderTone(const ToneShape& shape);

// Band-passed noise whose centre glides from lowHz to highHz (state-variable filter), shaped by
// the same attack/decay/release envelope as a tone.
struct NoiseShape {
  float seconds = 0.2f;
  float centreHz = 1000.0f;
  float centreEndHz = 0.0f;  // 0: fixed centre
  float q = 1.0f;
  float attack = 0.002f;
  float decay = 0.1f;
  float release = 0.01f;
  uint32_t seed = 1;
};
Samples renderNoise(const NoiseShape& shape);

// Adds src into dst from the given time on, growing dst as needed.
void mixInto(Samples& dst, const Samples& src, float atSeconds, float gain);
void lowpass(Samples& s, float hz);
void highpass(Samples& s, float hz);
// A feedback echo: each repeat delay seconds later and feedback times as loud.
void echo(Samples& s, float delay, float feedback, int repeats);
void fadeIn(Samples& s, float seconds);
void fadeOut(Samples& s, float seconds);
// Cuts the tail once it stays below threshold (relative to the peak), then fades the last 5 ms.
void trimTail(Samples& s, float threshold);
float peakOf(const Samples& s);
void normalise(Samples& s, float targetPeak);
float semitone(float midiKey);  // frequency of a MIDI key number

}  // namespace sg
