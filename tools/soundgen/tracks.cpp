// Composition and rendering of the music tracks.
//
// Menu track "Meadow" (F major, 90 beats a minute, 40 bars, about 107 s):
//   intro 4 | A 8 | A' 8 | B 8 | A 8 | turnaround 4, and the turnaround leads back into the intro.
// Game track "Cascade" (A minor, 116 beats a minute, 48 bars, about 99 s):
//   intro 4 | A 8 | A' 8 | B 8 | bridge 8 | A 8 | tag 4, the tag leading back into the intro.
//
// Seamless loop: the whole form is rendered with a tail of a few seconds; the tail (the release
// and reverb of the last bar) is added onto the first seconds, and the track is cut exactly at
// the end of its last bar. Played in a loop, every bar is then preceded by exactly what precedes
// it in the music.
#include "tracks.h"

#include <cmath>
#include <string>

#include "dsp.h"
#include "score.h"

namespace sg {
namespace {

constexpr double kTailSeconds = 6.0;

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

MusicTrack renderLooped(GmRenderer& gm, const char* file, const std::vector<GmPart>& parts,
                        const Score& score, int bars) {
  const double seconds = bars * score.barSeconds();
  std::vector<float> all = gm.render(parts, score.notes(), seconds + kTailSeconds);
  const size_t loopFrames = static_cast<size_t>(std::llround(seconds * kRate));
  std::vector<float> out(all.begin(), all.begin() + static_cast<long>(loopFrames * 2));
  for (size_t i = loopFrames * 2; i < all.size(); ++i) out[i - loopFrames * 2] += all[i];
  float peak = 0.0f;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  if (peak > 0.0f) {
    float g = 0.84f / peak;  // -1.5 dBFS leaves room for the codec's overshoot
    for (float& v : out) v *= g;
  }
  return {file, std::move(out), seconds};
}

}  // namespace

MusicTrack renderMenuTrack(GmRenderer& gm) {
  enum { kLead = 0, kLead2 = 1, kHarp = 2, kPad = 3, kBass = 4 };
  std::vector<GmPart> parts = {
      instrument(kLead, 73, 100, 58, 60, 10),   // flute
      instrument(kLead2, 11, 82, 76, 70, 20),   // vibraphone, doubles and answers
      instrument(kHarp, 46, 88, 44, 60),        // harp arpeggios
      instrument(kPad, 48, 62, 64, 80, 30),     // strings
      instrument(kBass, 32, 96, 64, 30),        // acoustic bass
      {9, 0, 80, 64, 40, 0, 128},               // brushes and ride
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
  // Intro: harp and strings alone.
  eachChord(intro, 0, 4, [&](int b, const Chord& c, double off, double len) {
    if (off == 0.0) s.arp(kHarp, b, c, ArpStyle::Harp, 58);
    s.pad(kPad, b, c, 52, len);
    if (off == 0.0) s.bass(kBass, b, c, BassStyle::Held, 70);
  });
  bar = 4;
  s.melody(kLead, bar, melodyA, 92);
  section(verse, BassStyle::Held, DrumStyle::Brush, true, false);
  s.melody(kLead, bar, melodyA2, 96);
  s.melody(kLead2, bar, melodyA2, 60, 12);
  section(verse, BassStyle::Walking, DrumStyle::BrushFull, true, true);
  s.melody(kLead2, bar, melodyB, 92);
  section(bridge, BassStyle::Walking, DrumStyle::BrushFull, false, true);
  s.melody(kLead, bar, melodyA, 96);
  section(verse, BassStyle::Walking, DrumStyle::BrushFull, true, true);
  s.melody(kLead, bar, melodyTurn, 84);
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
  enum { kMarimba = 0, kFlute = 1, kVibes = 2, kPad = 3, kKeys = 4, kBass = 5 };
  std::vector<GmPart> parts = {
      instrument(kMarimba, 12, 110, 54, 40),    // marimba lead
      instrument(kFlute, 73, 96, 74, 55, 10),   // flute lead of the second theme
      instrument(kVibes, 11, 92, 70, 70, 20),   // vibraphone lead of the bridge
      instrument(kPad, 48, 60, 64, 80, 30),     // strings
      instrument(kKeys, 4, 74, 40, 45, 40),     // electric piano off-beats
      instrument(kBass, 33, 100, 64, 20),       // fingered bass
      {9, 0, 88, 64, 35, 0, 128},               // standard kit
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
  const std::string melodyTag = "A4:.5 C5:.5 E5:1 r:2 | F4:.5 A4:.5 C5:1 r:2 | "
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
  section(verse, BassStyle::Driving, DrumStyle::Pop, true, false, 8);
  s.melody(kMarimba, bar, melodyA, 104);
  s.melody(kFlute, bar, melodyA, 54, 12);
  section(verse, BassStyle::Driving, DrumStyle::Pop, true, true, 8);
  s.melody(kFlute, bar, melodyB, 100);
  section(second, BassStyle::Driving, DrumStyle::Pop, true, true, 8);
  s.melody(kVibes, bar, melodyBridge, 96);
  section(bridge, BassStyle::Held, DrumStyle::PopHalf, false, true, 8);
  s.melody(kMarimba, bar, melodyA, 104);
  section(verse, BassStyle::Driving, DrumStyle::Pop, true, true, 8);
  s.melody(kMarimba, bar, melodyTag, 96);
  section(tag, BassStyle::Driving, DrumStyle::PopHalf, true, true, 4);
  return renderLooped(gm, "game.ogg", parts, s, bar);
}

}  // namespace sg
