// SPDX-License-Identifier: MIT
// The music score: notes, melodies, chords and accompaniment patterns.
#include "score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sg {
namespace {

// Builds a humanised note list for the music from note names, chord symbols and fixed
// accompaniment patterns. parsePitch and parseChord turn text into MIDI keys. Score methods place
// notes by bar and beat, each through note, which converts beats to seconds with beatSeconds,
// jitters the start and adjusts velocity through humanise. Both kinds of jitter draw from one
// linear congruential sequence in seed_, so the order of calls decides every result. Drums go to
// channel 9, the percussion channel.
int pitchClass(char letter) {
  switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
  }
}

// Percussion keys of the General MIDI kit.
constexpr int kKick = 36, kSnare = 38, kSideStick = 37, kClosedHat = 42, kOpenHat = 46, kRide = 51,
              kCrash = 49, kShaker = 70, kTomLow = 45, kTomMid = 47, kTomHigh = 50;

}  // namespace

int parsePitch(const std::string& name) {
  // A letter and an octave are both needed: "C" alone gives -1.
  if (name.size() < 2) return -1;
  int pc = pitchClass(name[0]);
  if (pc < 0) return -1;
  size_t i = 1;
  // An accidental shifts the pitch class first, so "Cb4" becomes pc -1 and key 59.
  if (name[i] == '#') {
    ++pc;
    ++i;
  } else if (name[i] == 'b') {
    --pc;
    ++i;
  }
  if (i >= name.size()) return -1;
  // atoi reads a signed octave, so "C-1" gives 0.
  int octave = std::atoi(name.c_str() + i);
  // MIDI numbering: C4 gives 60 and A4 gives 69.
  return 12 * (octave + 1) + pc;
}

Chord parseChord(const std::string& symbol) {
  Chord c;
  // An empty symbol returns a default Chord.
  if (symbol.empty()) return c;
  int pc = pitchClass(symbol[0]);
  size_t i = 1;
  if (i < symbol.size() && symbol[i] == '#') {
    ++pc;
    ++i;
  } else if (i < symbol.size() && symbol[i] == 'b') {
    --pc;
    ++i;
  }
  // The root is placed in the octave from 48: "Bb" (pc 10) gives 58 and "Cb" (pc -1) gives 59.
  c.root = 48 + ((pc + 12) % 12);
  std::string q = symbol.substr(i);
  // The quality is all text after the root and accidental; anything not listed, including no text,
  // becomes a major triad.
  if (q == "m") c.intervals = {0, 3, 7};
  else if (q == "7") c.intervals = {0, 4, 7, 10};
  else if (q == "maj7") c.intervals = {0, 4, 7, 11};
  else if (q == "m7") c.intervals = {0, 3, 7, 10};
  else if (q == "sus4") c.intervals = {0, 5, 7};
  else if (q == "sus2") c.intervals = {0, 2, 7};
  else if (q == "add9") c.intervals = {0, 4, 7, 14};
  else c.intervals = {0, 4, 7};
  return c;
}

double Score::random() {
  // The value is the 16 bits above bit 8 of the new state, giving 0..1 inclusive in steps of
  // 1/65535.
  seed_ = seed_ * 1103515245u + 12345u;
  return static_cast<double>((seed_ >> 8) & 0xFFFFu) / 65535.0;  // 0..1
}

int Score::humanise(int velocity, double beat) {
  // A player leans on the strong beats and lets the off-beats fall back, and each four-bar
  // phrase swells toward its middle and relaxes again.
  const double inBar = std::fmod(beat, static_cast<double>(beatsPerBar_));
  // Any position not on a whole beat counts as an off-beat.
  const bool offBeat = std::fmod(inBar, 1.0) > 0.01;
  // +6 on the downbeat, +3 on the third beat (inBar 2), -4 on off-beats and 0 otherwise.
  const double accent =
      inBar < 0.01 ? 6.0 : (std::fabs(inBar - 2.0) < 0.01 ? 3.0 : (offBeat ? -4.0 : 0.0));
  // phrase runs 0..1 across four bars. The swell is -2 at the start and +4 in the middle, because
  // sin(π/2) = 1.
  const double phrase = std::fmod(beat / beatsPerBar_, 4.0) / 4.0;
  const double swell = 6.0 * std::sin(3.14159265358979 * phrase) - 2.0;
  // The random term adds up to ±4. Velocity 80 on the first downbeat of a phrase gives 80 + 6 - 2
  // = 84 ±4, clamped to 1..127.
  const int v = static_cast<int>(std::lround(velocity + accent + swell + (random() - 0.5) * 8.0));
  return v < 1 ? 1 : (v > 127 ? 127 : v);
}

void Score::note(int channel, double beat, double beats, int key, int velocity) {
  // Timing breathes by a few milliseconds either way (drums a little less), never on a grid.
  const double spread = channel == 9 ? 0.004 : 0.009;
  // Channel 9 moves by up to ±4 ms and other channels by up to ±9 ms. The clamp keeps a note at
  // beat 0 from starting before 0.
  const double start = std::max(0.0, beat * beatSeconds() + (random() - 0.5) * 2.0 * spread);
  // Only the start moves; the length is exact beats times beatSeconds.
  notes_.push_back({start, beats * beatSeconds(), channel, key, humanise(velocity, beat)});
}

double Score::melody(int channel, int bar, const std::string& text, int velocity, int transpose) {
  double beat = static_cast<double>(bar * beatsPerBar_);
  double start = beat;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string token = text.substr(i, end - i);
    i = end;
    size_t colon = token.find(':');
    // Bar lines and tokens without a colon are skipped and do not advance time.
    if (token.empty() || token == "|" || colon == std::string::npos) continue;
    // The value after the colon is the length in beats: "E4:1.5" lasts 1.5 beats.
    double beats = std::atof(token.c_str() + colon + 1);
    std::string pitch = token.substr(0, colon);
    // "r" advances time with no note; a pitch parsePitch rejects also advances time silently.
    if (pitch != "r") {
      int key = parsePitch(pitch);
      // Held almost the full value, sung legato; repeated notes still speak separately.
      if (key >= 0) note(channel, beat, beats * 0.97, key + transpose, velocity);
    }
    beat += beats;
  }
  // Returns the beats consumed, which lets a caller place what follows.
  return beat - start;
}

void Score::pad(int channel, int bar, const Chord& c, int velocity, double beats) {
  // A length of zero or less holds the whole bar.
  double len = beats > 0.0 ? beats : beatsPerBar_;
  double at = static_cast<double>(bar * beatsPerBar_);
  // Close voicing around middle C, the root a fifth lower for warmth.
  for (int iv : c.intervals) {
    // Tones start an octave above the root and fold down by octaves above 72: C (48) gives 60, 64
    // and 67, and add9's 14 gives 74, folded to 62.
    int key = c.root + 12 + iv;
    while (key > 72) key -= 12;
    note(channel, at, len, key, velocity);
  }
}

void Score::bass(int channel, int bar, const Chord& c, BassStyle style, int velocity) {
  double at = static_cast<double>(bar * beatsPerBar_);
  // The bass sits an octave under the chord root: C gives 36 and its fifth 43.
  int root = c.root - 12;
  int fifth = root + 7;
  switch (style) {
    case BassStyle::Held:
      note(channel, at, 2.0, root, velocity);
      note(channel, at + 2.0, 2.0, fifth, velocity - 10);
      break;
    case BassStyle::Walking:
      note(channel, at, 1.0, root, velocity);
      // This uses the second chord tone; every chord from parseChord has at least three.
      note(channel, at + 1.0, 1.0, root + c.intervals[1], velocity - 12);
      note(channel, at + 2.0, 1.0, fifth, velocity - 6);
      note(channel, at + 3.0, 1.0, root + 12, velocity - 12);
      break;
    case BassStyle::Driving:
      for (int e = 0; e < 8; ++e) {
        // Eighth notes run root, root, root, octave, root, fifth, root, octave, with the odd
        // eighths 15 softer.
        int key = (e == 3 || e == 7) ? root + 12 : (e == 5 ? fifth : root);
        note(channel, at + 0.5 * e, 0.42, key, e % 2 == 0 ? velocity : velocity - 15);
      }
      break;
  }
}

void Score::arp(int channel, int bar, const Chord& c, ArpStyle style, int velocity) {
  double at = static_cast<double>(bar * beatsPerBar_);
  std::vector<int> keys;
  // Chord tones an octave above the root plus the double octave: a triad gives 4 keys and a
  // seventh chord 5.
  for (int iv : c.intervals) keys.push_back(c.root + 12 + iv);
  keys.push_back(c.root + 24);
  if (style == ArpStyle::Harp) {
    // Up and back down in eighths, each string left ringing.
    static const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int e = 0; e < 8; ++e) {
      // The pattern reaches index 3 at most, so a seventh chord's double-octave key is never
      // played; the modulo guards shorter lists.
      int idx = order[e] % static_cast<int>(keys.size());
      note(channel, at + 0.5 * e, 1.5, keys[static_cast<size_t>(idx)],
           e == 0 ? velocity : velocity - 12);
    }
  } else {
    static const int order[8] = {0, 2, 1, 3, 0, 2, 1, 2};
    for (int e = 0; e < 8; ++e) {
      int idx = order[e] % static_cast<int>(keys.size());
      // This pattern plays an octave higher, in short 0.45-beat notes, with the off eighths 10
      // softer.
      note(channel, at + 0.5 * e, 0.45, keys[static_cast<size_t>(idx)] + 12,
           velocity - (e % 2) * 10);
    }
  }
}

void Score::comp(int channel, int bar, const Chord& c, int velocity) {
  double at = static_cast<double>(bar * beatsPerBar_);
  // The chord sounds on every off-beat (b + 0.5), each tone folded to 67 or below.
  for (int b = 0; b < beatsPerBar_; ++b)
    for (int iv : c.intervals) {
      int key = c.root + 12 + iv;
      while (key > 67) key -= 12;
      note(channel, at + b + 0.5, 0.3, key, velocity);
    }
}

void Score::drums(int bar, DrumStyle style) {
  double at = static_cast<double>(bar * beatsPerBar_);
  const int ch = 9;
  switch (style) {
    case DrumStyle::None: break;
    case DrumStyle::Brush:
      // Ride on each beat, louder on the first and third, under shaker eighths.
      for (int b = 0; b < 4; ++b) note(ch, at + b, 0.5, kRide, b % 2 == 0 ? 58 : 48);
      for (int e = 0; e < 8; ++e) note(ch, at + 0.5 * e, 0.25, kShaker, e % 2 == 0 ? 46 : 36);
      break;
    case DrumStyle::BrushFull:
      for (int b = 0; b < 4; ++b) {
        note(ch, at + b, 0.5, kRide, b % 2 == 0 ? 62 : 52);
        // A soft extra ride two-thirds into each beat gives a swung feel.
        note(ch, at + b + 0.66, 0.3, kRide, 40);
      }
      note(ch, at, 0.5, kKick, 70);
      note(ch, at + 2.0, 0.5, kKick, 62);
      note(ch, at + 1.0, 0.5, kSideStick, 60);
      note(ch, at + 3.0, 0.5, kSideStick, 64);
      for (int e = 0; e < 8; ++e) note(ch, at + 0.5 * e, 0.25, kShaker, e % 2 == 0 ? 50 : 40);
      break;
    case DrumStyle::Pop:
    case DrumStyle::PopFill:
      // Closed-hat eighths; kick on beat 1, the "and" of 2 and beat 3; snare on beat 2.
      for (int e = 0; e < 8; ++e) note(ch, at + 0.5 * e, 0.25, kClosedHat, e % 2 == 0 ? 72 : 52);
      note(ch, at, 0.5, kKick, 100);
      note(ch, at + 1.5, 0.5, kKick, 70);
      note(ch, at + 2.0, 0.5, kKick, 92);
      note(ch, at + 1.0, 0.5, kSnare, 88);
      if (style == DrumStyle::Pop) {
        note(ch, at + 3.0, 0.5, kSnare, 90);
        note(ch, at + 3.5, 0.5, kOpenHat, 50);
      } else {
        note(ch, at + 3.0, 0.25, kTomHigh, 84);
        note(ch, at + 3.25, 0.25, kTomMid, 82);
        note(ch, at + 3.5, 0.25, kTomLow, 86);
        note(ch, at + 3.75, 0.25, kSnare, 92);
      }
      break;
    case DrumStyle::PopHalf:
      // Half-time feel: shaker on beats, kick on 1 and side stick on 3 only.
      for (int b = 0; b < 4; ++b) note(ch, at + b, 0.25, kShaker, b % 2 == 0 ? 64 : 50);
      note(ch, at, 0.5, kKick, 84);
      note(ch, at + 2.0, 0.5, kSideStick, 62);
      break;
  }
  (void)kCrash;
}

}  // namespace sg
