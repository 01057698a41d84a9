// SPDX-License-Identifier: MIT
// Offline signal toolkit of the sound generator.
#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sg {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Linear rise to 1 over attack, then exponential decay with time constant decay from the end of
// the attack. Within release of the end the gain is also ramped to zero. With attack 0.002 and
// decay 0.1, t=0.102 gives exp(-1)≈0.37. With seconds 0.2 and release 0.01, t=0.195 halves that.
float envelopeAt(float t, float seconds, float attack, float decay, float release) {
  float g = t < attack ? t / attack : std::exp(-(t - attack) / decay);
  float left = seconds - t;
  if (left < release) g *= std::max(0.0f, left / release);
  return g;
}

// Topology-preserving state-variable filter, one sample at a time.
struct Svf {
  // Integrator states carried from sample to sample; a new Svf starts from silence.
  float ic1 = 0.0f, ic2 = 0.0f;
  // Returns low, band and high pass outputs for one input sample.
  void run(float x, float hz, float q, float& low, float& band, float& high) {
    // The cutoff is capped at 0.45×kRate (19845 Hz) so the tan argument stays below pi/2 and g
    // stays finite.
    float g = std::tan(std::numbers::pi_v<float> * std::min(hz, 0.45f * kRate) / kRate);
    // k is the damping; q=0.7071 gives k≈1.414, the Butterworth response svfPass asks for.
    float k = 1.0f / q;
    float a1 = 1.0f / (1.0f + g * (g + k));
    float v3 = x - ic2;
    float v1 = a1 * ic1 + g * a1 * v3;
    float v2 = ic2 + g * v1;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
  }
};

// Runs s through a Butterworth-damped state-variable filter, keeping its low or its high output.
void svfPass(Samples& s, float hz, bool keepLow) {
  // A fresh filter on each pass means no state leaks from an earlier call.
  Svf f;
  for (float& v : s) {
    float low, band, high;
    f.run(v, hz, 0.7071f, low, band, high);
    v = keepLow ? low : high;
  }
}

}  // namespace

size_t framesOf(float seconds) {
  // Rounds to the nearest frame and treats negative times as zero: 0.005 s is 220.5+0.5, so 221
  // frames.
  return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(kRate) + 0.5f);
}

float Noise::next() {
  // The state wraps modulo 2^32; the top 24 bits divided by 2^23 span 0..2, and subtracting 1
  // gives -1 up to just under 1.
  state_ = state_ * 1664525u + 1013904223u;
  return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

// Key 69 gives 440 Hz, and each 12 keys double it: key 81 gives 880 Hz.
float semitone(float midiKey) { return 440.0f * std::pow(2.0f, (midiKey - 69.0f) / 12.0f); }

Samples renderTone(const ToneShape& shape) {
  Samples out(framesOf(shape.seconds));
  float glideEnd = shape.freqEnd > 0.0f ? shape.freqEnd : shape.freq;
  float ratio = glideEnd / shape.freq;
  std::vector<float> phases(shape.partials.size(), 0.0f);
  float fmPhase = 0.0f;
  const float dt = 1.0f / kRate;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) * dt;
    // The glide is exponential: 155 to 110 Hz over 0.45 s passes about 130.6 Hz halfway, the
    // geometric mean.
    float f = shape.freq * std::pow(ratio, t / shape.seconds);
    if (shape.vibratoHz > 0.0f)
      f *= 1.0f + shape.vibratoDepth * std::sin(kTwoPi * shape.vibratoHz * t);
    float mod = 0.0f;
    if (shape.fmIndex > 0.0f) {
      fmPhase += kTwoPi * f * shape.fmRatio * dt;
      // The modulator is added to each partial's phase, and its depth fades with time constant
      // fmDecay, so the metallic colour is strongest at the onset.
      mod = shape.fmIndex * std::exp(-t / shape.fmDecay) * std::sin(fmPhase);
    }
    float v = 0.0f;
    for (size_t p = 0; p < shape.partials.size(); ++p) {
      phases[p] += kTwoPi * f * shape.partials[p].first * dt;
      // One wrap per sample keeps the phase small, which keeps sin precise over long tones.
      if (phases[p] > kTwoPi) phases[p] -= kTwoPi;
      v += shape.partials[p].second * std::sin(phases[p] + mod);
    }
    out[i] = v * envelopeAt(t, shape.seconds, shape.attack, shape.decay, shape.release);
  }
  return out;
}

Samples renderNoise(const NoiseShape& shape) {
  Samples out(framesOf(shape.seconds));
  Noise noise(shape.seed);
  Svf filter;
  float endHz = shape.centreEndHz > 0.0f ? shape.centreEndHz : shape.centreHz;
  float ratio = endHz / shape.centreHz;
  const float dt = 1.0f / kRate;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) * dt;
    float hz = shape.centreHz * std::pow(ratio, t / shape.seconds);
    float low, band, high;
    filter.run(noise.next(), hz, shape.q, low, band, high);
    // Only the band output is kept, so q sets how narrow the noise is around the gliding centre.
    out[i] = band * envelopeAt(t, shape.seconds, shape.attack, shape.decay, shape.release);
  }
  return out;
}

void mixInto(Samples& dst, const Samples& src, float atSeconds, float gain) {
  size_t at = framesOf(atSeconds);
  // dst is grown with zeros so src is never cut off: mixing at 0.14 s starts at frame 6174.
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

void lowpass(Samples& s, float hz) { svfPass(s, hz, true); }

void highpass(Samples& s, float hz) { svfPass(s, hz, false); }

void echo(Samples& s, float delay, float feedback, int repeats) {
  // Every repeat is taken from the dry copy, so echoes do not echo each other; feedback 0.35 gives
  // gains of 0.35, 0.1225 and about 0.043.
  Samples dry = s;
  float gain = 1.0f;
  for (int r = 1; r <= repeats; ++r) {
    gain *= feedback;
    mixInto(s, dry, delay * static_cast<float>(r), gain);
  }
}

void fadeIn(Samples& s, float seconds) {
  size_t n = std::min(s.size(), framesOf(seconds));
  // The gain runs from 0 at the first sample up to (n-1)/n.
  for (size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void fadeOut(Samples& s, float seconds) {
  size_t n = std::min(s.size(), framesOf(seconds));
  for (size_t i = 0; i < n; ++i)
    s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void trimTail(Samples& s, float threshold) {
  float limit = peakOf(s) * threshold;
  size_t end = s.size();
  while (end > 0 && std::fabs(s[end - 1]) < limit) --end;
  // 5 ms (221 frames) past the last loud sample are kept so the fade below has room and does not
  // cut into the sound.
  s.resize(std::min(s.size(), end + framesOf(0.005f)));
  fadeOut(s, 0.005f);
}

float peakOf(const Samples& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

void normalise(Samples& s, float targetPeak) {
  float p = peakOf(s);
  // A silent buffer is left unchanged rather than divided by zero.
  if (p <= 0.0f) return;
  float g = targetPeak / p;
  for (float& v : s) v *= g;
}

}  // namespace sg
