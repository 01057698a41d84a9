// SPDX-License-Identifier: MIT
// Building blocks shared by the effect recipes: short General MIDI phrases and synthesised
// clicks, pops, whooshes and sparkles.
#pragma once
#include <vector>

#include "dsp.h"
#include "gm_renderer.h"

namespace sg {

// General MIDI program numbers used by the effects (0-based).
namespace gm {
inline constexpr int kPiano = 0, kCelesta = 8, kGlockenspiel = 9, kMusicBox = 10, kVibraphone = 11,
                     kMarimba = 12, kXylophone = 13, kTubularBells = 14, kHarp = 46, kTimpani = 47,
                     kStrings = 48, kChoir = 52, kTrumpet = 56, kTrombone = 57, kHorn = 60,
                     kBrass = 61, kFlute = 73, kTinkleBell = 112, kWoodblock = 115;
}  // namespace gm

struct Hit {
  double at;   // seconds
  double len;  // seconds held
  int key;
  int velocity;
  int channel = 0;
};

// Plays hits on up to a few channels; parts give each channel's instrument.
Samples phrase(GmRenderer& gm, const std::vector<GmPart>& parts, const std::vector<Hit>& hits,
               double seconds);
// One instrument on channel 0.
Samples phrase(GmRenderer& gm, int program, const std::vector<Hit>& hits, double seconds,
               int reverb = 40);
// Quick arpeggio of keys, step seconds apart, each held hold seconds.
std::vector<Hit> arpeggio(const std::vector<int>& keys, double start, double step, double hold,
                          int velocity, int channel = 0);

Samples tick(float freq, float seconds, float decay, uint32_t seed);
Samples pop(float fromHz, float toHz, float seconds, uint32_t seed);
Samples whoosh(float fromHz, float toHz, float seconds, float attack, uint32_t seed);
Samples shimmer(float seconds, float centreHz, uint32_t seed);
Samples bell(float freq, float seconds, float decay);
Samples thud(float fromHz, float toHz, float seconds, uint32_t seed);

// Final shaping of every effect: cut the silent tail, fade the edges, set the loudness (the
// loudest 400 ms, in LUFS) with the peaks held under -1 dBFS.
void finish(Samples& s, float loudness);

}  // namespace sg
