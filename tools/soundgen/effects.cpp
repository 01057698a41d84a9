// SPDX-License-Identifier: MIT
// Recipes of every sound effect. Short interface sounds are synthesised (clicks, pops, whooshes);
// musical events use General MIDI instruments. Matches climb in pitch with each wave so a cascade
// sounds like a rising phrase; the sounds heard most often are the shortest and softest.
#include "effects.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "effects_kit.h"

namespace sg {
namespace {

using Recipe = std::function<Samples(GmRenderer&, int variant)>;

// One row of the effect table: make is called once for each variant from 0 to variants-1, and each
// call produces one file.
struct EffectDef {
  const char* event;
  int variants;
  // Loudness of the file (its loudest 400 ms, LUFS). The music is at -18 LUFS; with the game's
  // default volumes and each event's volume in sound.ini, the sounds heard all the time (select,
  // swap, match, landing) come out about 3 LU above the game music.
  float loudness;
  Recipe make;
};

// Builds a GmPart with the given channel and program; volume defaults to 100 and reverb to 40.
GmPart part(int channel, int program, int volume = 100, int reverb = 40) {
  GmPart p;
  p.channel = channel;
  p.program = program;
  p.volume = volume;
  p.reverb = reverb;
  return p;
}

GmPart drums(int volume = 100) {
  // Channel 9 with bank 128 and a drier reverb of 30; hits on channel 9 below use drum keys such
  // as 49 (crash) and 36 (bass drum).
  GmPart p = part(9, 0, volume, 30);
  p.bank = 128;
  return p;
}

// A bright chime chord played as a fast arpeggio: the sound of a matched line. The wave number
// moves it up the scale; the variant changes its voicing.
Samples matchChime(GmRenderer& gm, int wave, int variant) {
  // Indexed by wave, so wave must be 0..3; the row to row5 entries pass exactly 0 to 3.
  static const int roots[4] = {72, 74, 76, 79};  // C, D, E, G: each wave a step higher
  // Intervals in semitones above the root; with root 72 and variant 1 the keys are 76, 79 and 84.
  static const int shapes[3][3] = {{0, 4, 7}, {4, 7, 12}, {0, 7, 12}};
  int root = roots[wave];
  std::vector<int> keys;
  for (int k : shapes[variant % 3]) keys.push_back(root + k);
  std::vector<Hit> hits = arpeggio(keys, 0.0, 0.035, 0.3, 92);
  // The same arpeggio again, softer and an octave up; its last argument, 1, matches the channel of
  // the celesta part.
  for (Hit h : arpeggio(keys, 0.0, 0.035, 0.3, 70, 1)) {
    h.key += 12;
    hits.push_back(h);
  }
  Samples s = phrase(gm, {part(0, gm::kVibraphone, 110), part(1, gm::kCelesta, 90)}, hits, 1.0);
  // The shimmer's centre rises 400 Hz per wave (4200 at wave 0, 5400 at wave 3), and the seed
  // follows the variant so variants differ in their noise.
  mixInto(s,
          shimmer(0.35f, 4200.0f + 400.0f * static_cast<float>(wave),
                  77u + static_cast<uint32_t>(variant)),
          0.0f, 0.15f);
  return s;
}

Samples comboStab(GmRenderer& gm, int level) {
  // Bigger and higher with each combo level: strings, then brass, then bells, then cymbals.
  static const int roots[4] = {60, 62, 65, 67};
  // Level indexes roots, so only 0..3 are valid; combo1 to combo4 pass 0 to 3.
  int root = roots[level];
  std::vector<int> chord = {root, root + 4, root + 7, root + 12};
  std::vector<GmPart> parts = {part(0, gm::kStrings, 100), part(1, gm::kBrass, 90),
                               part(2, gm::kGlockenspiel, 100), drums(110)};
  std::vector<Hit> hits;
  // Layers accumulate with the level. Level 0 is strings alone, level 1 adds brass on the same
  // chord, level 2 adds a glockenspiel arpeggio two octaves up, and level 3 adds crash and bass
  // drum. At level 2 the root 65 gives a chord of 65, 69, 72, 77 and a glockenspiel run of 89, 93,
  // 96, 101.
  for (int k : chord) hits.push_back({0.0, 0.5, k, 95, 0});
  if (level >= 1)
    for (int k : chord) hits.push_back({0.0, 0.35, k, 100, 1});
  if (level >= 2)
    for (Hit h : arpeggio({root + 24, root + 28, root + 31, root + 36}, 0.0, 0.06, 0.3, 100, 2))
      hits.push_back(h);
  if (level >= 3) {
    hits.push_back({0.0, 0.5, 49, 110, 9});  // crash cymbal
    hits.push_back({0.0, 0.3, 36, 110, 9});  // bass drum
  }
  return phrase(gm, parts, hits, 2.2);
}

std::vector<EffectDef> definitions() {
  // The table is rebuilt on each call and read in order by renderEffects, so the order here is the
  // order of the output files.
  return {
      // Interface.
      {"toggle", 1, -22.0f, [](GmRenderer&, int) { return tick(1900.0f, 0.05f, 0.012f, 11u); }},
      {"click", 2, -17.0f,
       [](GmRenderer&, int v) {
         // The two variants differ in pitch and in noise seed; the thud under them is the same.
         Samples s =
             tick(v == 0 ? 1100.0f : 1240.0f, 0.09f, 0.025f, 12u + static_cast<uint32_t>(v));
         mixInto(s, thud(260.0f, 180.0f, 0.06f, 13u), 0.0f, 0.5f);
         return s;
       }},
      {"options", 1, -17.0f,
       [](GmRenderer& gm, int) {
         Samples s = whoosh(500.0f, 2600.0f, 0.38f, 0.12f, 21u);
         // The marimba pair enters 0.16 s into the 0.38 s whoosh, so the notes land on its upper
         // part.
         mixInto(s, phrase(gm, gm::kMarimba, arpeggio({79, 84}, 0.0, 0.07, 0.2, 80), 0.8), 0.16f,
                 0.8f);
         return s;
       }},
      {"dialog", 1, -17.0f,
       [](GmRenderer& gm, int) {
         return phrase(gm, gm::kMarimba, arpeggio({76, 79, 84}, 0.0, 0.06, 0.25, 90), 1.0);
       }},
      // Result screens.
      {"level_complete", 1, -13.0f,
       [](GmRenderer& gm, int) {
         std::vector<GmPart> parts = {part(0, gm::kBrass, 100), part(1, gm::kStrings, 95),
                                      part(2, gm::kGlockenspiel, 90), drums(100)};
         // Three rising notes, a second chord at 0.48 s and a held final chord at 0.72 s. The
         // chord doubles the brass with strings, glockenspiel and the drum hits at that same time.
         std::vector<Hit> hits = arpeggio({60, 64, 67}, 0.0, 0.16, 0.15, 100, 0);
         for (int k : {65, 69, 72}) hits.push_back({0.48, 0.15, k, 100, 0});
         for (int k : {67, 72, 76, 79}) hits.push_back({0.72, 1.4, k, 110, 0});
         for (int k : {48, 55, 64, 72}) hits.push_back({0.72, 1.6, k, 90, 1});
         for (Hit h : arpeggio({84, 88, 91, 96}, 0.72, 0.08, 0.6, 90, 2)) hits.push_back(h);
         hits.push_back({0.72, 0.5, 49, 100, 9});
         hits.push_back({0.72, 0.3, 36, 110, 9});
         return phrase(gm, parts, hits, 3.6);
       }},
      {"levcomppop2", 1, -15.0f, [](GmRenderer&, int) { return pop(700.0f, 240.0f, 0.16f, 31u); }},
      {"scoretick", 1, -20.0f, [](GmRenderer&, int) { return tick(2600.0f, 0.035f, 0.007f, 32u); }},
      {"level_complete_puzzle", 1, -13.0f,
       [](GmRenderer& gm, int) {
         std::vector<GmPart> parts = {part(0, gm::kHarp, 110), part(1, gm::kCelesta, 100),
                                      part(2, gm::kStrings, 80)};
         // An eight-note harp run, then a celesta run from 0.6 s over a string chord from 0.55 s.
         std::vector<Hit> hits = arpeggio({55, 60, 64, 67, 72, 76, 79, 84}, 0.0, 0.07, 1.5, 95, 0);
         for (Hit h : arpeggio({84, 88, 91, 96}, 0.6, 0.12, 1.0, 95, 1)) hits.push_back(h);
         for (int k : {48, 60, 64, 67}) hits.push_back({0.55, 1.8, k, 80, 2});
         return phrase(gm, parts, hits, 3.4);
       }},
      // Board.
      // A marimba note with a glassy tick on top, on three notes of the scale so that picking
      // ploks one after another does not repeat one tone.
      {"select_plok", 3, -12.3f,
       [](GmRenderer& gm, int v) {
         // Indexed by variant, which runs 0..2 here. The bell sits two octaves above the note: key
         // 79+24=103 gives about 3136 Hz.
         static const int keys[3] = {79, 81, 84};
         Samples s = phrase(gm, gm::kMarimba, {{0.0, 0.15, keys[v], 92}}, 0.6, 25);
         mixInto(s, bell(semitone(static_cast<float>(keys[v] + 24)), 0.12f, 0.025f), 0.0f, 0.25f);
         return s;
       }},
      {"row", 3, -14.5f, [](GmRenderer& gm, int v) { return matchChime(gm, 0, v); }},
      {"row3", 3, -14.2f, [](GmRenderer& gm, int v) { return matchChime(gm, 1, v); }},
      {"row4", 2, -14.0f, [](GmRenderer& gm, int v) { return matchChime(gm, 2, v); }},
      {"row5", 2, -13.8f, [](GmRenderer& gm, int v) { return matchChime(gm, 3, v); }},
      {"swap", 3, -13.0f,
       [](GmRenderer&, int v) {
         // Variants start at 700, 850 and 1000 Hz and sweep up to 3.2 times that: 2240, 2720 and
         // 3200 Hz.
         float f = 700.0f + 150.0f * static_cast<float>(v);
         return whoosh(f, f * 3.2f, 0.2f, 0.05f, 41u + static_cast<uint32_t>(v));
       }},
      {"swapback", 1, -13.3f,
       [](GmRenderer&, int) {
         // The reverse of swap, a falling sweep, with a thud landing 0.14 s in.
         Samples s = whoosh(2400.0f, 700.0f, 0.22f, 0.04f, 45u);
         mixInto(s, thud(240.0f, 150.0f, 0.16f, 46u), 0.14f, 0.8f);
         return s;
       }},
      {"help", 1, -17.0f,
       [](GmRenderer& gm, int) {
         Samples s = phrase(gm, gm::kVibraphone, arpeggio({84, 91}, 0.0, 0.14, 0.4, 80), 1.4, 70);
         return s;
       }},
      // A low growl with a buzzing, metallic edge in the 1-4 kHz band, so that it reads on small
      // speakers too.
      {"bad", 1, -14.0f,
       [](GmRenderer&, int) {
         ToneShape t;
         t.seconds = 0.45f;
         t.freq = 155.0f;
         t.freqEnd = 110.0f;
         t.decay = 0.18f;
         // Partial ratios that are not whole numbers make the tone inharmonic. The modulator at
         // half the pitch, with index 3 fading over 0.2 s, adds the buzzing edge. The two filters
         // then limit it to roughly 140 to 6000 Hz.
         t.partials = {{1.0f, 1.0f}, {1.41f, 0.7f}, {2.0f, 0.5f},
                       {3.0f, 0.4f}, {5.0f, 0.3f},  {7.0f, 0.2f}};
         t.fmRatio = 0.5f;
         t.fmIndex = 3.0f;
         t.fmDecay = 0.2f;
         Samples s = renderTone(t);
         lowpass(s, 6000.0f);
         highpass(s, 140.0f);
         // Designated initializers must follow the declaration order of ToneShape; fields left out
         // keep their defaults, here attack 0.002 and release 0.01.
         const ToneShape clang{
             .seconds = 0.3f,
             .freq = 1250.0f,
             .freqEnd = 1000.0f,
             .decay = 0.08f,
             .partials = {{1.0f, 1.0f}, {1.47f, 0.6f}, {2.09f, 0.4f}, {2.56f, 0.3f}}};
         mixInto(s, renderTone(clang), 0.0f, 0.9f);
         // Positional NoiseShape fields: seconds, centreHz, centreEndHz, q, attack, decay,
         // release, seed. This one is 0.12 s of noise sweeping 2600 to 1500 Hz at q 1.5.
         mixInto(s, renderNoise({0.12f, 2600.0f, 1500.0f, 1.5f, 0.001f, 0.04f, 0.02f, 53u}), 0.0f,
                 0.7f);
         return s;
       }},
      {"badremove", 1, -15.0f,
       [](GmRenderer&, int) {
         // A noise sweep falling from 1200 to 300 Hz with a thud under it and a brighter short
         // burst on top at gain 1.4.
         Samples s = renderNoise({0.25f, 1200.0f, 300.0f, 0.9f, 0.001f, 0.06f, 0.05f, 51u});
         mixInto(s, thud(300.0f, 90.0f, 0.2f, 52u), 0.0f, 0.8f);
         mixInto(s, renderNoise({0.12f, 3000.0f, 1500.0f, 1.2f, 0.0005f, 0.04f, 0.02f, 54u}), 0.0f,
                 1.4f);
         return s;
       }},
      {"block", 2, -15.0f,
       [](GmRenderer&, int v) {
         ToneShape t;
         t.seconds = 0.35f;
         t.freq = v == 0 ? 620.0f : 560.0f;
         t.decay = 0.09f;
         t.partials = {{1.0f, 1.0f}, {2.76f, 0.5f}, {5.4f, 0.3f}, {8.93f, 0.15f}};
         Samples s = renderTone(t);
         // centreEndHz 0 keeps the noise centre fixed at 3000 Hz for this 50 ms click.
         mixInto(s, renderNoise({0.05f, 3000.0f, 0.0f, 0.8f, 0.0005f, 0.01f, 0.01f, 55u}), 0.0f,
                 0.6f);
         return s;
       }},
      // A landing: a soft thud with a ringing wooden tock and a tap of noise in the 1-4 kHz band.
      {"fall", 3, -12.2f,
       [](GmRenderer&, int v) {
         // Variants 0..2 give thuds from 170, 190 and 210 Hz falling to 0.6 times that, and tocks
         // at 1300, 1420 and 1540 Hz.
         float f = 170.0f + 20.0f * static_cast<float>(v);
         Samples s = thud(f, f * 0.6f, 0.12f, 61u + static_cast<uint32_t>(v));
         const ToneShape tock{.seconds = 0.22f,
                              .freq = 1300.0f + 120.0f * static_cast<float>(v),
                              .decay = 0.05f,
                              .partials = {{1.0f, 1.0f}, {2.3f, 0.45f}, {3.9f, 0.2f}}};
         mixInto(s, renderTone(tock), 0.0f, 0.45f);
         // Seeds 64..66 differ from the thud's 61..63, so the two noise sources within one variant
         // are not identical.
         const uint32_t seed = 64u + static_cast<uint32_t>(v);
         mixInto(s, renderNoise({0.04f, 2800.0f, 0.0f, 1.4f, 0.0005f, 0.01f, 0.01f, seed}), 0.0f,
                 0.35f);
         return s;
       }},
      {"magic", 1, -14.0f,
       [](GmRenderer& gm, int) {
         Samples s =
             phrase(gm, gm::kGlockenspiel,
                    arpeggio({72, 76, 79, 84, 88, 91, 96, 100}, 0.0, 0.045, 0.4, 95), 1.8, 70);
         // The shimmer enters 0.05 s in, under the glockenspiel run.
         mixInto(s, shimmer(1.2f, 5000.0f, 71u), 0.05f, 0.6f);
         return s;
       }},
      {"raduga", 1, -14.0f,
       [](GmRenderer& gm, int) {
         return phrase(gm, gm::kCelesta,
                       arpeggio({72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96}, 0.0, 0.03, 0.3, 90),
                       1.3, 60);
       }},
      {"teleport", 1, -15.0f,
       [](GmRenderer&, int) {
         ToneShape t;
         // A 0.6 s sweep from 300 to 1500 Hz with 24 Hz vibrato of ±3%. The echo below repeats it
         // at 0.09 s spacing with gains 0.35, 0.1225 and about 0.043, which lengthens the buffer
         // by 0.27 s.
         t.seconds = 0.6f;
         t.freq = 300.0f;
         t.freqEnd = 1500.0f;
         t.attack = 0.05f;
         t.decay = 0.35f;
         t.release = 0.15f;
         t.partials = {{1.0f, 1.0f}, {1.5f, 0.3f}};
         t.vibratoHz = 24.0f;
         t.vibratoDepth = 0.03f;
         Samples s = renderTone(t);
         mixInto(s, whoosh(800.0f, 5000.0f, 0.5f, 0.1f, 73u), 0.0f, 0.5f);
         echo(s, 0.09f, 0.35f, 3);
         return s;
       }},
      {"done", 1, -13.0f,
       [](GmRenderer& gm, int) {
         std::vector<GmPart> parts = {part(0, gm::kBrass, 105), part(1, gm::kTimpani, 100)};
         std::vector<Hit> hits = arpeggio({67, 72, 76}, 0.0, 0.11, 0.1, 100, 0);
         for (int k : {72, 76, 79, 84}) hits.push_back({0.33, 0.9, k, 110, 0});
         // The timpani hit lands with the held brass chord at 0.33 s, after three quick brass
         // notes.
         hits.push_back({0.33, 0.8, 48, 110, 1});
         return phrase(gm, parts, hits, 2.2);
       }},
      {"warning", 1, -15.0f,
       [](GmRenderer& gm, int) {
         // A single drum key 76 on channel 9, with a bell at 1046.5 Hz layered on top.
         Samples s = phrase(gm, {drums(110)}, {{0.0, 0.1, 76, 110, 9}}, 0.5);
         mixInto(s, bell(1046.5f, 0.18f, 0.05f), 0.0f, 0.35f);
         return s;
       }},
      {"start", 1, -14.0f,
       [](GmRenderer& gm, int) {
         std::vector<GmPart> parts = {part(0, gm::kMarimba, 110), part(1, gm::kVibraphone, 90)};
         std::vector<Hit> hits = arpeggio({67, 72, 74, 79}, 0.0, 0.12, 0.12, 100, 0);
         hits.push_back({0.36, 0.9, 84, 90, 1});
         hits.push_back({0.36, 0.9, 88, 80, 1});
         return phrase(gm, parts, hits, 1.8);
       }},
      {"bonus_score", 1, -15.0f,
       [](GmRenderer& gm, int) {
         return phrase(gm, gm::kGlockenspiel, {{0.0, 0.08, 83, 100}, {0.08, 0.5, 88, 110}}, 1.2,
                       50);
       }},
      {"bonus_wand", 1, -15.0f,
       [](GmRenderer& gm, int) {
         Samples s =
             phrase(gm, gm::kCelesta, arpeggio({79, 83, 86, 91, 95}, 0.0, 0.06, 0.6, 100), 1.6, 70);
         mixInto(s, shimmer(0.8f, 6000.0f, 81u), 0.1f, 0.5f);
         return s;
       }},
      // Game screen.
      {"timeup", 1, -13.0f,
       [](GmRenderer& gm, int) {
         std::vector<Hit> hits = {
             {0.0, 0.3, 55, 100}, {0.34, 0.3, 54, 100}, {0.68, 0.3, 53, 100}, {1.02, 1.1, 52, 105}};
         return phrase(gm, gm::kTrombone, hits, 2.8, 50);
       }},
      {"bonuslife", 1, -14.0f,
       [](GmRenderer& gm, int) {
         return phrase(gm, gm::kXylophone,
                       arpeggio({72, 76, 79, 84, 79, 84, 88}, 0.0, 0.075, 0.2, 105), 1.4, 40);
       }},
      {"diamond_bonus", 1, -14.0f,
       [](GmRenderer& gm, int) {
         std::vector<GmPart> parts = {part(0, gm::kGlockenspiel, 110), part(1, gm::kStrings, 90)};
         // A six-note glockenspiel run over a held string chord, with a long shimmer from 0.1 s.
         std::vector<Hit> hits = arpeggio({84, 88, 91, 96, 100, 103}, 0.0, 0.06, 0.8, 100, 0);
         for (int k : {60, 67, 72, 76}) hits.push_back({0.0, 1.2, k, 90, 1});
         Samples s = phrase(gm, parts, hits, 2.4);
         mixInto(s, shimmer(1.5f, 5500.0f, 91u), 0.1f, 0.5f);
         return s;
       }},
      {"combo1", 1, -14.0f, [](GmRenderer& gm, int) { return comboStab(gm, 0); }},
      {"combo2", 1, -13.5f, [](GmRenderer& gm, int) { return comboStab(gm, 1); }},
      {"combo3", 1, -13.0f, [](GmRenderer& gm, int) { return comboStab(gm, 2); }},
      {"combo4", 1, -12.5f, [](GmRenderer& gm, int) { return comboStab(gm, 3); }},
      {"new_episode", 1, -13.0f,
       [](GmRenderer& gm, int) {
         std::vector<GmPart> parts = {part(0, gm::kTrumpet, 110), part(1, gm::kHorn, 100),
                                      part(2, gm::kTimpani, 110), part(3, gm::kStrings, 90)};
         std::vector<Hit> hits = {{0.0, 0.2, 67, 105, 0}, {0.25, 0.12, 67, 95, 0},
                                  {0.4, 0.12, 67, 95, 0}, {0.55, 0.5, 72, 110, 0},
                                  {1.1, 0.3, 71, 100, 0}, {1.45, 1.3, 76, 115, 0}};
         for (int k : {55, 60, 64}) hits.push_back({0.55, 2.2, k, 95, 1});
         // A timpani roll on key 43: t steps 0, 0.06, up to 0.48, giving 9 hits before the fanfare
         // chord at 0.55 s.
         for (double t = 0.0; t < 0.5; t += 0.06) hits.push_back({t, 0.05, 43, 70, 2});
         hits.push_back({0.55, 0.8, 48, 115, 2});
         hits.push_back({1.45, 0.8, 43, 110, 2});
         for (int k : {48, 60, 64, 67, 72}) hits.push_back({1.45, 1.6, k, 90, 3});
         return phrase(gm, parts, hits, 4.4);
       }},
      {"new_frame_present", 1, -15.0f,
       [](GmRenderer& gm, int) {
         return phrase(gm, gm::kHarp,
                       arpeggio({60, 62, 64, 67, 69, 72, 74, 76, 79, 81, 84}, 0.0, 0.09, 1.5, 90),
                       3.0, 70);
       }},
      {"intropop1", 1, -16.0f, [](GmRenderer&, int) { return pop(500.0f, 200.0f, 0.14f, 101u); }},
      {"intropop2", 1, -15.0f,
       [](GmRenderer& gm, int) {
         Samples s = pop(900.0f, 300.0f, 0.2f, 102u);
         // Two glockenspiel notes an octave-and-a-fourth apart struck together, under the pop.
         mixInto(s, phrase(gm, gm::kGlockenspiel, {{0.0, 0.3, 91, 100}, {0.0, 0.3, 96, 90}}, 0.9),
                 0.0f, 0.6f);
         return s;
       }},
      // Effects.
      {"flycell", 2, -17.0f,
       [](GmRenderer& gm, int v) {
         Samples s = whoosh(1500.0f + 300.0f * static_cast<float>(v), 4500.0f, 0.18f, 0.005f,
                            111u + static_cast<uint32_t>(v));
         // The drum key follows the variant, 76 or 77, as does the whoosh's start pitch of 1500 or
         // 1800 Hz.
         mixInto(s, phrase(gm, {drums(100)}, {{0.0, 0.1, v == 0 ? 76 : 77, 90, 9}}, 0.4), 0.0f,
                 0.7f);
         return s;
       }},
      {"collectgem", 3, -16.0f,
       [](GmRenderer&, int v) {
         // Indexed by variant 0..2. The second bell at 1.5 times the note (3139.5, 3524 and 3955.5
         // Hz) enters 0.04 s later.
         static const float notes[3] = {2093.0f, 2349.3f, 2637.0f};
         Samples s = bell(notes[v], 0.5f, 0.12f);
         mixInto(s, bell(notes[v] * 1.5f, 0.4f, 0.08f), 0.04f, 0.4f);
         return s;
       }},
      {"line4", 2, -14.0f,
       [](GmRenderer&, int v) {
         float base = v == 0 ? 1568.0f : 1760.0f;
         Samples s = bell(base, 0.7f, 0.15f);
         mixInto(s, bell(base * 1.25f, 0.6f, 0.12f), 0.05f, 0.6f);
         mixInto(s, shimmer(0.6f, 5000.0f, 121u + static_cast<uint32_t>(v)), 0.0f, 0.5f);
         return s;
       }},
      {"line5", 2, -13.5f,
       [](GmRenderer&, int v) {
         float base = v == 0 ? 1046.5f : 1174.7f;
         // Starts empty; mixInto grows it, so the four bells at 0.05 s steps end with the last
         // entering at 0.15 s.
         Samples s;
         float at = 0.0f;
         for (float ratio : {1.0f, 1.25f, 1.5f, 2.0f}) {
           mixInto(s, bell(base * ratio, 0.9f, 0.2f), at, 0.6f);
           at += 0.05f;
         }
         mixInto(s, shimmer(1.0f, 5500.0f, 131u + static_cast<uint32_t>(v)), 0.0f, 0.6f);
         return s;
       }},
      // The grow-in: a rising voice with its octave and twelfth, a breath of rising noise and a
      // glassy tick as the jewel is whole.
      {"birth", 1, -20.0f,
       [](GmRenderer&, int) {
         // A 0.22 s voice rising 320 to 980 Hz with three overtones and slight 18 Hz vibrato.
         const ToneShape voice{
             .seconds = 0.22f,
             .freq = 320.0f,
             .freqEnd = 980.0f,
             .attack = 0.01f,
             .decay = 0.07f,
             .release = 0.05f,
             .partials = {{1.0f, 1.0f}, {2.0f, 0.45f}, {3.0f, 0.22f}, {4.0f, 0.1f}},
             .vibratoHz = 18.0f,
             .vibratoDepth = 0.01f};
         Samples s = renderTone(voice);
         mixInto(s, renderNoise({0.2f, 1500.0f, 5000.0f, 2.0f, 0.06f, 0.08f, 0.04f, 141u}), 0.0f,
                 0.4f);
         // The tick lands at 0.11 s, halfway through the voice.
         mixInto(s, bell(2637.0f, 0.1f, 0.02f), 0.11f, 0.3f);
         return s;
       }},
  };
}

std::string fileNameFor(const char* event, int variant) {
  char name[64];
  // Variant 0 keeps the bare event name and later variants are numbered from 2: swap with variant
  // 2 becomes swap_3.wav. Names longer than the 64-byte buffer are truncated by snprintf.
  if (variant == 0) std::snprintf(name, sizeof name, "%s.wav", event);
  else std::snprintf(name, sizeof name, "%s_%d.wav", event, variant + 1);
  return name;
}

}  // namespace

// Renders every variant of every table entry in table order, sharing one GmRenderer across all
// recipes. Each result is passed to finish with the entry's loudness target before it is stored.
std::vector<EffectFile> renderEffects(GmRenderer& gm) {
  std::vector<EffectFile> files;
  for (const EffectDef& def : definitions()) {
    for (int v = 0; v < def.variants; ++v) {
      Samples s = def.make(gm, v);
      finish(s, def.loudness);
      // Each file records its event name, its file name and the finished samples, which are moved
      // in to avoid a copy.
      files.push_back({def.event, fileNameFor(def.event, v), std::move(s)});
    }
  }
  return files;
}

}  // namespace sg
