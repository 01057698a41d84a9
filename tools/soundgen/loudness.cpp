// SPDX-License-Identifier: MIT
// BS.1770 loudness: the K-weighting (a high shelf for the head, a high pass below 38 Hz) with the
// filter constants of the standard, re-derived for 44.1 kHz, then gated block means.
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace sg {
namespace {

// Measures loudness by K-weighting the signal, squaring it per frame and averaging that power over
// 400 ms windows taken with a chosen hop. weightedPower filters a copy of each channel with the
// shelf and then the high pass, and sums the squared channels. windowMeans turns that power into
// window averages through a prefix sum. The public measures differ in hop and in how they combine
// the windows. Biquad builds filter sections from cookbook formulas at kRate, and limitPeaks and
// energyAbove use the same interleaved frame layout.
constexpr double kPi = 3.14159265358979323846;

Biquad fromCookbook(double b0, double b1, double b2, double a0, double a1, double a2) {
  // Dividing by a0 lets run use the difference equation with a0 taken as 1.
  return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// Each frame's K-weighted power summed over the channels (all weighted 1: mono or stereo).
std::vector<double> weightedPower(const std::vector<float>& frames, int channels) {
  // The filters run on a copy, so the caller's frames are unchanged.
  std::vector<float> k = frames;
  const Biquad shelf = Biquad::highShelf(1681.974450955533, 3.999843853973347, 0.7071752369554196);
  const Biquad rumble = Biquad::highPass(38.13547087602444, 0.5003270373238773);
  for (int c = 0; c < channels; ++c) {
    // Each channel is filtered on its own, and run starts from zero state every call.
    shelf.run(k, channels, c);
    rumble.run(k, channels, c);
  }
  const size_t n = k.size() / static_cast<size_t>(channels);
  std::vector<double> power(n, 0.0);
  for (size_t i = 0; i < n; ++i)
    for (int c = 0; c < channels; ++c) {
      const double v = k[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      power[i] += v * v;
    }
  return power;
}

double toLufs(double meanSquare) {
  // Silence maps to -120 instead of taking the log of zero.
  return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -120.0;
}

// Mean power of 400 ms windows starting every `hop` frames; a short sound is padded with silence.
std::vector<double> windowMeans(const std::vector<double>& power, size_t hop) {
  // A window is 0.4 × 44100 = 17640 frames.
  const size_t window = static_cast<size_t>(0.4 * kRate);
  // The prefix covers at least one full window, so a 8820-frame sound still yields one mean, taken
  // over its own frames plus 8820 silent ones.
  std::vector<double> prefix(std::max(power.size(), window) + 1, 0.0);
  for (size_t i = 0; i + 1 < prefix.size(); ++i)
    prefix[i + 1] = prefix[i] + (i < power.size() ? power[i] : 0.0);
  std::vector<double> means;
  // With exactly 17640 frames the prefix has 17641 entries, giving a single window at start 0.
  for (size_t start = 0; start + window < prefix.size(); start += hop)
    means.push_back((prefix[start + window] - prefix[start]) / static_cast<double>(window));
  return means;
}

}  // namespace

Biquad Biquad::highShelf(double hz, double gainDb, double q) {
  // a = 10^(gainDb/40) is the square root of the linear gain, and w is the centre frequency in
  // radians per sample.
  const double a = std::pow(10.0, gainDb / 40.0), w = 2 * kPi * hz / kRate;
  const double alpha = std::sin(w) / (2 * q), c = std::cos(w), s = 2 * std::sqrt(a) * alpha;
  return fromCookbook(a * ((a + 1) + (a - 1) * c + s), -2 * a * ((a - 1) + (a + 1) * c),
                      a * ((a + 1) + (a - 1) * c - s), (a + 1) - (a - 1) * c + s,
                      2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - s);
}

Biquad Biquad::peaking(double hz, double gainDb, double q) {
  const double a = std::pow(10.0, gainDb / 40.0), w = 2 * kPi * hz / kRate;
  const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
  return fromCookbook(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

Biquad Biquad::highPass(double hz, double q) {
  const double w = 2 * kPi * hz / kRate;
  const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
  return fromCookbook((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::run(std::vector<float>& frames, int channels, int channel) const {
  // Filter memory starts at zero on every call.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (size_t i = static_cast<size_t>(channel); i < frames.size();
       i += static_cast<size_t>(channels)) {
    const double x = frames[i];
    // Direct form I: the current and two past inputs, minus the two past outputs.
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    frames[i] = static_cast<float>(y);
  }
}

double integratedLoudness(const std::vector<float>& frames, int channels) {
  const std::vector<double> blocks =
      windowMeans(weightedPower(frames, channels), static_cast<size_t>(0.1 * kRate));
  auto gatedMean = [&](double gateLufs) {
    double sum = 0;
    int n = 0;
    for (double b : blocks)
      if (toLufs(b) > gateLufs) {
        sum += b;
        ++n;
      }
    return n ? sum / n : 0.0;
  };
  // First the mean of blocks above -70 LUFS; the second pass keeps blocks louder than 10 LU below
  // that mean.
  const double absolute = gatedMean(-70.0);
  // When no block passes the absolute gate the result is -70.
  if (absolute <= 0) return -70.0;
  return toLufs(gatedMean(toLufs(absolute) - 10.0));
}

double maxMomentaryLoudness(const std::vector<float>& frames, int channels) {
  const std::vector<double> blocks =
      windowMeans(weightedPower(frames, channels), static_cast<size_t>(0.01 * kRate));
  return toLufs(blocks.empty() ? 0.0 : *std::max_element(blocks.begin(), blocks.end()));
}

std::vector<double> momentaryLoudness(const std::vector<float>& frames, int channels, double step) {
  std::vector<double> out;
  for (double b : windowMeans(weightedPower(frames, channels), static_cast<size_t>(step * kRate)))
    out.push_back(toLufs(b));
  return out;
}

void limitPeaks(std::vector<float>& frames, int channels, float ceiling) {
  const size_t ch = static_cast<size_t>(channels), n = frames.size() / ch;
  // need[i] is the gain frame i must have; a peak of 1.2 under a ceiling of 0.89 needs 0.742.
  std::vector<float> need(n, 1.0f);
  for (size_t i = 0; i < n; ++i)
    for (size_t c = 0; c < ch; ++c) {
      const float v = std::fabs(frames[i * ch + c]);
      if (v > ceiling) need[i] = std::min(need[i], ceiling / v);
    }
  // The look-ahead is 132 frames.
  const size_t ahead = static_cast<size_t>(0.003 * kRate);
  // Per-frame smoothing steps: attack is about 1/26.5 and recovery 1/1764.
  const float attack = 1.0f / (0.0006f * kRate), recover = 1.0f / (0.04f * kRate);
  float g = 1.0f;
  for (size_t i = 0; i < n; ++i) {
    float held = 1.0f;
    // held is the smallest need over the current frame and the next 132, so the gain starts
    // falling before a peak arrives.
    for (size_t j = i; j < std::min(n, i + ahead + 1); ++j) held = std::min(held, need[j]);
    // The gain glides down (no click) within the look-ahead and recovers slowly.
    g = held < g ? g + attack * (held - g) : g + recover * (held - g);
    for (size_t c = 0; c < ch; ++c) frames[i * ch + c] *= g;
  }
}

double energyAbove(const std::vector<float>& frames, int channels, double hz) {
  std::vector<float> high = frames;
  for (int c = 0; c < channels; ++c)
    for (double q : {0.5411961, 1.3065630}) Biquad::highPass(hz, q).run(high, channels, c);
  double all = 0, above = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    all += static_cast<double>(frames[i]) * frames[i];
    above += static_cast<double>(high[i]) * high[i];
  }
  // Silent input returns 0 instead of dividing by zero.
  return all > 0 ? above / all : 0.0;
}

}  // namespace sg
