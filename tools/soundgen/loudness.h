// SPDX-License-Identifier: MIT
// Loudness as a listener hears it (ITU-R BS.1770 / EBU R128): K-weighted mean square in blocks
// of 400 ms, in LUFS. The generator levels every file by it instead of by its peak, so a sound's
// level says how loud it seems. docs/audio checks the results with an independent meter.
#pragma once
#include <vector>

#include "dsp.h"

namespace sg {

// A second-order filter section (RBJ cookbook designs at kRate), run on one channel.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  static Biquad highShelf(double hz, double gainDb, double q);
  static Biquad peaking(double hz, double gainDb, double q);
  static Biquad highPass(double hz, double q);
  // Filters channel `channel` of interleaved frames in place.
  void run(std::vector<float>& frames, int channels, int channel) const;
};

// Gated integrated loudness of interleaved frames (absolute gate -70 LUFS, relative -10 LU);
// -70 when nothing passes the gates.
double integratedLoudness(const std::vector<float>& frames, int channels);
// The loudest 400 ms window (momentary loudness), the level of a short effect. A sound shorter
// than a window counts as that sound followed by silence.
double maxMomentaryLoudness(const std::vector<float>& frames, int channels);
// Momentary loudness of successive windows, `step` seconds apart.
std::vector<double> momentaryLoudness(const std::vector<float>& frames, int channels, double step);
// Holds the peaks of interleaved frames under `ceiling` (to within a per cent), all channels by one
// gain: the gain glides down in the 3 ms before a peak and recovers over about 40 ms.
void limitPeaks(std::vector<float>& frames, int channels, float ceiling);

// Share of the energy above `hz` (a fourth-order high pass), 0..1.
double energyAbove(const std::vector<float>& frames, int channels, double hz);

}  // namespace sg
