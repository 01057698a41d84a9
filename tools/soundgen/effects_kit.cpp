// SPDX-License-Identifier: MIT
// Building blocks shared by the effect recipes.
#include "effects_kit.h"

#include <algorithm>
#include <cmath>

#include "loudness.h"

namespace sg {

// Turns note lists into rendered General MIDI audio, and builds short one-shot sounds from
// synthesised tone and noise layers. Each result is then shaped to a target loudness. The two
// phrase overloads convert Hit records into GmNote records and pass them to the renderer; the
// single-program form wraps one GmPart on channel 0. tick, pop and thud each render a ToneShape
// and mix a brief seeded noise burst in at time zero. finish is the last step for a sound: it
// trims the tail, fades both edges and then levels the sound in repeated passes.
Samples phrase(GmRenderer& gm, const std::vector<GmPart>& parts, const std::vector<Hit>& hits,
               double seconds) {
  std::vector<GmNote> notes;
  notes.reserve(hits.size());
  // Hit stores key before channel, while GmNote stores channel before key, so the fields are
  // reordered here by position.
  for (const Hit& h : hits) notes.push_back({h.at, h.len, h.channel, h.key, h.velocity});
  return gm.renderMono(parts, notes, seconds);
}

Samples phrase(GmRenderer& gm, int program, const std::vector<Hit>& hits, double seconds,
               int reverb) {
  GmPart part;
  part.program = program;
  part.reverb = reverb;
  return phrase(gm, std::vector<GmPart>{part}, hits, seconds);
}

std::vector<Hit> arpeggio(const std::vector<int>& keys, double start, double step, double hold,
                          int velocity, int channel) {
  std::vector<Hit> hits;
  double at = start;
  for (int k : keys) {
    // Start times climb by step while each hold is separate, so a hold longer than step makes
    // notes overlap: keys {60, 64, 67} from 0.1 with step 0.08 start at 0.1, 0.18 and 0.26.
    hits.push_back({at, hold, k, velocity, channel});
    at += step;
  }
  return hits;
}

Samples tick(float freq, float seconds, float decay, uint32_t seed) {
  ToneShape t;
  t.seconds = seconds;
  t.freq = freq;
  // freqEnd is 85 % of the start frequency, so a 2000 Hz tick has 1700 Hz as its end frequency.
  t.freqEnd = freq * 0.85f;
  t.attack = 0.0008f;
  t.decay = decay;
  t.partials = {{1.0f, 1.0f}, {2.02f, 0.25f}};
  Samples s = renderTone(t);
  NoiseShape n;
  n.seconds = 0.012f;
  n.centreHz = 4000.0f;
  n.q = 0.8f;
  n.attack = 0.0005f;
  n.decay = 0.003f;
  n.seed = seed;
  // The noise burst is mixed in at 0 s with gain 0.6, which layers a transient over the tone's
  // attack.
  mixInto(s, renderNoise(n), 0.0f, 0.6f);
  return s;
}

Samples pop(float fromHz, float toHz, float seconds, uint32_t seed) {
  ToneShape t;
  t.seconds = seconds;
  t.freq = fromHz;
  t.freqEnd = toHz;
  t.attack = 0.002f;
  // Decay scales with length, so a 0.2 s pop decays with a 0.06 s constant.
  t.decay = seconds * 0.3f;
  t.partials = {{1.0f, 1.0f}, {2.0f, 0.2f}};
  Samples s = renderTone(t);
  NoiseShape n;
  n.seconds = 0.03f;
  n.centreHz = 2500.0f;
  n.q = 0.7f;
  n.attack = 0.001f;
  n.decay = 0.008f;
  n.seed = seed;
  mixInto(s, renderNoise(n), 0.0f, 0.5f);
  return s;
}

Samples whoosh(float fromHz, float toHz, float seconds, float attack, uint32_t seed) {
  NoiseShape n;
  n.seconds = seconds;
  n.centreHz = fromHz;
  n.centreEndHz = toHz;
  n.q = 1.6f;
  n.attack = attack;
  n.decay = seconds * 0.35f;
  n.release = seconds * 0.3f;
  n.seed = seed;
  return renderNoise(n);
}

Samples shimmer(float seconds, float centreHz, uint32_t seed) {
  // Many tiny high bells at seeded random times: the glitter under magic sounds.
  Samples s(framesOf(seconds), 0.0f);
  Noise rnd(seed);
  // Forty grains per second: a 0.5 s shimmer gets 20 grains.
  int grains = static_cast<int>(seconds * 40.0f);
  for (int i = 0; i < grains; ++i) {
    float at = (rnd.next() * 0.5f + 0.5f) * seconds * 0.8f;
    // The grain frequency is centreHz times 2^(0.7·r), so r = 1 gives about 1.62 × centreHz.
    float f = centreHz * std::pow(2.0f, rnd.next() * 0.7f);
    ToneShape t;
    t.seconds = 0.12f;
    t.freq = f;
    t.attack = 0.001f;
    t.decay = 0.03f;
    t.partials = {{1.0f, 1.0f}, {2.76f, 0.3f}};
    // Later grains are quieter; a grain at half the length is mixed at 0.25 × 0.5 = 0.125.
    float fade = 1.0f - at / seconds;
    mixInto(s, renderTone(t), at, 0.25f * fade);
  }
  return s;
}

Samples bell(float freq, float seconds, float decay) {
  ToneShape t;
  t.seconds = seconds;
  t.freq = freq;
  t.attack = 0.001f;
  t.decay = decay;
  t.partials = {{1.0f, 1.0f}, {2.0f, 0.35f}, {3.01f, 0.15f}, {4.2f, 0.08f}};
  t.fmRatio = 3.5f;
  t.fmIndex = 1.2f;
  t.fmDecay = decay * 0.3f;
  return renderTone(t);
}

Samples thud(float fromHz, float toHz, float seconds, uint32_t seed) {
  ToneShape t;
  t.seconds = seconds;
  t.freq = fromHz;
  t.freqEnd = toHz;
  t.attack = 0.001f;
  t.decay = seconds * 0.25f;
  t.partials = {{1.0f, 1.0f}, {1.5f, 0.2f}};
  Samples s = renderTone(t);
  NoiseShape n;
  n.seconds = 0.04f;
  n.centreHz = 900.0f;
  n.q = 0.6f;
  n.attack = 0.0005f;
  n.decay = 0.01f;
  n.seed = seed;
  mixInto(s, renderNoise(n), 0.0f, 0.35f);
  return s;
}

void finish(Samples& s, float loudness) {
  // The tail is trimmed first, so both fades apply to the final length.
  trimTail(s, 0.003f);
  fadeIn(s, 0.001f);
  // A gentle end: whatever reverb is left when the file stops fades out instead of stopping.
  fadeOut(s, std::min(0.08f, 0.2f * static_cast<float>(s.size()) / kRate));
  // Level by loudness; a limiter keeps the peaks under -1 dBFS, and further passes make up what
  // the limiter took (short, sharp sounds come out gently compressed).
  for (int pass = 0; pass < 6; ++pass) {
    // Each pass measures again because the limiter lowered the level. The gain in dB is target
    // minus measured: a target of -18 against -24 measured gives 10^(6/20) ≈ 2.0.
    const double now = maxMomentaryLoudness(s, 1);
    const float gain = static_cast<float>(std::pow(10.0, (loudness - now) / 20.0));
    for (float& v : s) v *= gain;
    // 0.89 is about -1.01 dBFS. The limiter runs last in every pass, so the peaks end under the
    // ceiling even when the loudness falls short of the target.
    limitPeaks(s, 1, 0.89f);
  }
}

}  // namespace sg
