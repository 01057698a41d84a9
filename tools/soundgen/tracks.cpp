// SPDX-License-Identifier: MIT
// Composition and rendering of the music tracks.
//
// Menu track "Meadow" (F major, 90 beats a minute, 40 bars, about 107 s):
//   intro 4 | A 8 | A' 8 | B 8 | A 8 | turnaround 4, and the turnaround leads back into the intro.
//   The intro is scored as fully as the turn, so the loop does not drop into a quiet passage.
// Game track "Cascade" (A minor, 116 beats a minute, 48 bars, about 99 s):
//   intro 4 | A 8 | A' 8 | B 8 | bridge 8 | A 8 | tag 4, the tag leading back into the intro.
//
// Seamless loop: the whole form is rendered with a tail of a few seconds; the tail (the release
// and reverb of the last bar) is added onto the first seconds, and the track is cut exactly at
// the end of its last bar. Played in a loop, every bar is then preceded by exactly what precedes
// it in the music.
#include "tracks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dsp.h"
#include "loudness.h"
#include "score.h"

namespace sg {
namespace {

constexpr double kTailSeconds = 6.0;
// Both tracks play at one loudness, so a change of screen does not change the level.
constexpr double kMusicLoudness = -18.0;

GmPart instrument(int channel, int program, int volume, int pan, int reverb, int chorus = 0) {
  GmPart p;
  p.channel = channel;
  p.program = program;
  p.volume = volume;
  p.pan = pan;
  p.reverb = reverb;
  p.chorus = chorus;
  return p;
}

// Runs a filter over the loop as if it had been playing: the state is primed by the loop's own
// last second, so the seam is filtered like any other point.
void filterLooped(std::vector<float>& loop, const Biquad& f) {
  const size_t prime = std::min(loop.size(), static_cast<size_t>(kRate) * 2);
  std::vector<float> run(loop.end() - static_cast<long>(prime), loop.end());
  run.insert(run.end(), loop.begin(), loop.end());
  for (int c = 0; c < 2; ++c) f.run(run, 2, c);
  std::copy(run.begin() + static_cast<long>(prime), run.end(), loop.begin());
}

// Evens the loudness across the loop: the momentary loudness, smoothed over about four seconds
// around the loop (so the seam is treated like any other point), is pulled two thirds of the way
// toward the track's mean, by at most 4 dB either way.
void levelAcrossLoop(std::vector<float>& loop) {
  const size_t frames = loop.size() / 2, edge = static_cast<size_t>(kRate) * 3;
  std::vector<float> wrapped(loop.end() - static_cast<long>(edge * 2), loop.end());
  wrapped.insert(wrapped.end(), loop.begin(), loop.end());
  wrapped.insert(wrapped.end(), loop.begin(), loop.begin() + static_cast<long>(edge * 2));
  const double step = 0.1;
  const std::vector<double> m = momentaryLoudness(wrapped, 2, step);
  double mean = 0;
  for (double v : m) mean += v;
  mean /= static_cast<double>(m.size());
  const int half = 20;  // windows either side: four seconds in all
  std::vector<double> gainDb(m.size(), 0.0);
  for (size_t i = 0; i < m.size(); ++i) {
    double sum = 0;
    int n = 0;
    for (int k = -half; k <= half; ++k) {
      const long j = static_cast<long>(i) + k;
      if (j < 0 || j >= static_cast<long>(m.size())) continue;
      sum += std::max(m[static_cast<size_t>(j)], mean - 20.0);
      ++n;
    }
    gainDb[i] = std::clamp(-0.65 * (sum / n - mean), -4.0, 4.0);
  }
  // A window's gain belongs to its centre, 200 ms after its start, in the wrapped buffer.
  const double hop = step * kRate, centre = 0.2 * kRate;
  for (size_t i = 0; i < frames; ++i) {
    const double pos = (static_cast<double>(i + edge) - centre) / hop;
    const size_t k =
        static_cast<size_t>(std::clamp(pos, 0.0, static_cast<double>(gainDb.size() - 2)));
    const double t = std::clamp(pos - static_cast<double>(k), 0.0, 1.0);
    const float g =
        static_cast<float>(std::pow(10.0, (gainDb[k] * (1 - t) + gainDb[k + 1] * t) / 20.0));
    loop[2 * i] *= g;
    loop[2 * i + 1] *= g;
  }
}

MusicTrack renderLooped(GmRenderer& gm, const char* file, const std::vector<GmPart>& parts,
                        const Score& score, int bars) {
  const double seconds = bars * score.barSeconds();
  std::vector<float> all = gm.render(parts, score.notes(), seconds + kTailSeconds);
  const size_t loopFrames = static_cast<size_t>(std::llround(seconds * kRate));
  std::vector<float> out(all.begin(), all.begin() + static_cast<long>(loopFrames * 2));
  for (size_t i = loopFrames * 2; i < all.size(); ++i) out[i - loopFrames * 2] += all[i];
  // A brighter balance: air above 3 kHz, less of the boxy low-mid.
  filterLooped(out, Biquad::highShelf(3000.0, 7.0, 0.7));
  filterLooped(out, Biquad::peaking(380.0, -3.0, 0.9));
  levelAcrossLoop(out);
  const double gain = std::pow(10.0, (kMusicLoudness - integratedLoudness(out, 2)) / 20.0);
  for (float& v : out) v *= static_cast<float>(gain);
  limitPeaks(out, 2, 0.84f);  // -1.5 dBFS leaves room for the codec's overshoot
  return {file, std::move(out), seconds};
}

}  // namespace

MusicTrack renderMenuTrack(GmRenderer& gm) {
  enum { kLead = 0, kLead2 = 1, kHarp = 2, kPad = 3, kBass = 4, kBells = 5 };
  std::vector<GmPart> parts = {
      instrument(kLead, 73, 100, 58, 72, 10),  // flute
      instrument(kLead2, 11, 82, 76, 80, 20),  // vibraphone, doubles and answers
      instrument(kHarp, 46, 88, 44, 72),       // harp arpeggios
      instrument(kPad, 48, 62, 64, 90, 30),    // strings
      instrument(kBass, 32, 96, 64, 30),       // acoustic bass
      instrument(kBells, 9, 60, 84, 85, 20),   // glockenspiel, a sparkle over the melody
      {9, 0, 84, 64, 50, 0, 128},              // brushes and ride
  };
  Score s(90.0, 4);
  const std::string intro = "Fmaj7 Dm7 Bbmaj7 Csus4-C";
  const std::string verse = "F Am Bb F Dm Gm7 C7 F";
  const std::string bridge = "Bb C Am7 Dm Gm7 C Fmaj7 C7";
  const std::string turn = "Bbmaj7 C Dm7 Csus4-C";
  const std::string melodyA =
      "A4:1 C5:1 F5:1.5 E5:.5 | E5:1 C5:1 A4:2 | D5:1 F5:1 Bb5:1 A5:.5 G5:.5 | A5:3 r:1 | "
      "F5:1 D5:1 A4:1 D5:1 | Bb4:1 D5:1 F5:1.5 E5:.5 | G5:1 E5:1 C5:1 Bb4:1 | A4:3 r:1";
  const std::string melodyA2 =
      "A4:1 C5:1 F5:1.5 E5:.5 | E5:1 C5:1 A4:2 | D5:1 F5:1 Bb5:1 A5:.5 G5:.5 | A5:3 r:1 | "
      "F5:1 D5:1 A4:1 D5:1 | Bb4:1 D5:1 F5:1.5 E5:.5 | G5:1.5 A5:.5 Bb5:1 G5:1 | F5:3 r:1";
  const std::string melodyB =
      "D6:2 C6:1 Bb5:1 | C6:2 G5:2 | A5:1.5 G5:.5 E5:1 C5:1 | D5:3 F5:1 | "
      "G5:2 F5:1 D5:1 | E5:2 G5:2 | A5:1 C6:1 E6:1.5 C6:.5 | Bb5:2 G5:1 E5:1";
  const std::string melodyTurn = "D5:2 F5:2 | E5:2 G5:2 | F5:2 A5:2 | G5:4";

  int bar = 0;
  auto section = [&](const std::string& chords, BassStyle bass, DrumStyle drums, bool harp,
                     bool pad) {
    eachChord(chords, bar, 4, [&](int b, const Chord& c, double off, double len) {
      if (off == 0.0) {
        if (harp) s.arp(kHarp, b, c, ArpStyle::Harp, 62);
        s.drums(b, drums);
      }
      if (pad) s.pad(kPad, b, c, 58, len);
      if (off == 0.0) s.bass(kBass, b, c, bass, 84);
    });
    bar += 8;
  };
  // Intro: harp, strings, bass and brushes, with the vibraphone hinting at the turn's tune: it
  // comes round again on every pass of the loop, so it keeps the level of the verses.
  eachChord(intro, 0, 4, [&](int b, const Chord& c, double off, double len) {
    if (off == 0.0) {
      s.arp(kHarp, b, c, ArpStyle::Harp, 68);
      s.drums(b, DrumStyle::Brush);
      s.bass(kBass, b, c, BassStyle::Walking, 80);
    }
    s.pad(kPad, b, c, 60, len);
  });
  s.melody(kLead2, 0, melodyTurn, 88, 12);
  bar = 4;
  s.melody(kLead, bar, melodyA, 92);
  s.melody(kBells, bar, melodyA, 58, 12);
  section(verse, BassStyle::Held, DrumStyle::Brush, true, false);
  s.melody(kLead, bar, melodyA2, 96);
  s.melody(kLead2, bar, melodyA2, 60, 12);
  section(verse, BassStyle::Walking, DrumStyle::BrushFull, true, true);
  s.melody(kLead2, bar, melodyB, 92);
  section(bridge, BassStyle::Walking, DrumStyle::BrushFull, false, true);
  s.melody(kLead, bar, melodyA, 96);
  s.melody(kBells, bar, melodyA, 62, 12);
  section(verse, BassStyle::Walking, DrumStyle::BrushFull, true, true);
  s.melody(kLead, bar, melodyTurn, 88);
  eachChord(turn, bar, 4, [&](int b, const Chord& c, double off, double len) {
    if (off == 0.0) {
      s.arp(kHarp, b, c, ArpStyle::Harp, 58);
      s.drums(b, DrumStyle::Brush);
      s.bass(kBass, b, c, BassStyle::Held, 76);
    }
    s.pad(kPad, b, c, 52, len);
  });
  bar += 4;
  return renderLooped(gm, "menu.ogg", parts, s, bar);
}

MusicTrack renderGameTrack(GmRenderer& gm) {
  enum { kMarimba = 0, kFlute = 1, kVibes = 2, kPad = 3, kKeys = 4, kBass = 5, kCelesta = 6 };
  std::vector<GmPart> parts = {
      instrument(kMarimba, 12, 110, 54, 55),    // marimba lead
      instrument(kFlute, 73, 96, 74, 65, 10),   // flute lead of the second theme
      instrument(kVibes, 11, 92, 70, 80, 20),   // vibraphone lead of the bridge
      instrument(kPad, 48, 60, 64, 90, 30),     // strings
      instrument(kKeys, 4, 74, 40, 55, 40),     // electric piano off-beats
      instrument(kBass, 33, 100, 64, 20),       // fingered bass
      instrument(kCelesta, 8, 64, 88, 80, 20),  // celesta an octave over the marimba
      {9, 0, 92, 64, 45, 0, 128},               // standard kit
  };
  Score s(116.0, 4);
  const std::string intro = "Am F C G";
  const std::string verse = "Am F C G Am F Dm E7";
  const std::string second = "F G Em Am Dm G C E7";
  const std::string bridge = "Dm Em F G Dm Em F Gsus4-G";
  const std::string tag = "Am F G E7";
  const std::string melodyA =
      "A4:.5 C5:.5 E5:1 D5:.5 C5:.5 B4:.5 C5:.5 | A4:1.5 F4:.5 A4:1 C5:1 | "
      "G4:.5 C5:.5 E5:1 G5:1 E5:1 | D5:3 r:1 | A4:.5 C5:.5 E5:1 A5:1 G5:.5 E5:.5 | "
      "F5:1.5 E5:.5 C5:1 A4:1 | D5:1 F5:1 A5:1 F5:1 | G#4:1 B4:1 E5:2";
  const std::string melodyB =
      "C6:1.5 A5:.5 F5:2 | D6:1.5 B5:.5 G5:2 | B5:1 G5:1 E5:1 G5:1 | A5:3 r:1 | "
      "F5:1 A5:1 D6:1.5 C6:.5 | B5:1 D6:1 G5:2 | E5:.5 G5:.5 C6:1 E6:1 C6:1 | B5:2 G#5:2";
  const std::string melodyBridge =
      "F5:2 E5:1 D5:1 | E5:2 G5:2 | A5:2 G5:1 F5:1 | G5:4 | D5:1 F5:1 A5:2 | "
      "G5:1 B5:1 E6:2 | C6:2 A5:2 | B5:2 D6:2";
  const std::string melodyTag =
      "A4:.5 C5:.5 E5:1 r:2 | F4:.5 A4:.5 C5:1 r:2 | "
      "G4:.5 B4:.5 D5:1 r:2 | E5:1 D5:1 B4:1 G#4:1";

  int bar = 0;
  auto section = [&](const std::string& chords, BassStyle bass, DrumStyle drums, bool keys,
                     bool pad, int bars) {
    eachChord(chords, bar, 4, [&](int b, const Chord& c, double off, double len) {
      bool last = b == bar + bars - 1;
      if (off == 0.0) {
        s.drums(b, last && drums == DrumStyle::Pop ? DrumStyle::PopFill : drums);
        s.bass(kBass, b, c, bass, 92);
        if (keys) s.comp(kKeys, b, c, 58);
      }
      if (pad) s.pad(kPad, b, c, 54, len);
    });
    bar += bars;
  };
  section(intro, BassStyle::Driving, DrumStyle::PopHalf, true, true, 4);
  s.melody(kMarimba, bar, melodyA, 100);
  s.melody(kCelesta, bar, melodyA, 56, 12);
  section(verse, BassStyle::Driving, DrumStyle::Pop, true, false, 8);
  s.melody(kMarimba, bar, melodyA, 104);
  s.melody(kFlute, bar, melodyA, 54, 12);
  section(verse, BassStyle::Driving, DrumStyle::Pop, true, true, 8);
  s.melody(kFlute, bar, melodyB, 100);
  section(second, BassStyle::Driving, DrumStyle::Pop, true, true, 8);
  s.melody(kVibes, bar, melodyBridge, 96);
  section(bridge, BassStyle::Held, DrumStyle::PopHalf, false, true, 8);
  s.melody(kMarimba, bar, melodyA, 104);
  s.melody(kCelesta, bar, melodyA, 60, 12);
  section(verse, BassStyle::Driving, DrumStyle::Pop, true, true, 8);
  s.melody(kMarimba, bar, melodyTag, 96);
  section(tag, BassStyle::Driving, DrumStyle::PopHalf, true, true, 4);
  return renderLooped(gm, "game.ogg", parts, s, bar);
}

}  // namespace sg
