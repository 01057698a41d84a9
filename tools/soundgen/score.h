// SPDX-License-Identifier: MIT
// A small score for the music tracks: notes placed in beats, melodies written as text, chords by
// name, and the accompaniment patterns (pads, bass lines, arpeggios, drums) built from them.
#pragma once
#include <string>
#include <vector>

#include "gm_renderer.h"

namespace sg {

// Chord tones as MIDI keys of one octave above the root's key in octave 3 ("Am", "F", "C7",
// "Gm7", "Fmaj7", "Csus4", "Dm"). An unknown quality is a major triad.
struct Chord {
  int root = 48;               // MIDI key of the root in octave 3
  std::vector<int> intervals;  // semitones above the root, starting with 0
};
Chord parseChord(const std::string& symbol);
// MIDI key of a note name such as "C5", "F#4", "Bb3"; -1 when it is not one.
int parsePitch(const std::string& name);

enum class BassStyle { Held, Walking, Driving };
enum class ArpStyle { Harp, Broken };
enum class DrumStyle { None, Brush, BrushFull, Pop, PopHalf, PopFill };

class Score {
 public:
  Score(double bpm, int beatsPerBar) : bpm_(bpm), beatsPerBar_(beatsPerBar) {}

  double beatSeconds() const { return 60.0 / bpm_; }
  double barSeconds() const { return beatSeconds() * beatsPerBar_; }
  int beatsPerBar() const { return beatsPerBar_; }

  // A note at an absolute beat (0 = the first beat of bar 0).
  void note(int channel, double beat, double beats, int key, int velocity);
  // Writes a melody from the first beat of the bar: tokens "C5:1", "F#4:.5", "r:2" (a rest), and
  // "|" between bars for the reader. Returns the number of beats written.
  double melody(int channel, int bar, const std::string& text, int velocity, int transpose = 0);

  void pad(int channel, int bar, const Chord& c, int velocity, double beats = -1.0);
  void bass(int channel, int bar, const Chord& c, BassStyle style, int velocity);
  void arp(int channel, int bar, const Chord& c, ArpStyle style, int velocity);
  void comp(int channel, int bar, const Chord& c, int velocity);  // off-beat chord stabs
  void drums(int bar, DrumStyle style);

  const std::vector<GmNote>& notes() const { return notes_; }

 private:
  double random();  // 0..1 from the score's own seeded sequence
  int humanise(int velocity, double beat);

  double bpm_;
  int beatsPerBar_;
  unsigned seed_ = 2024u;
  std::vector<GmNote> notes_;
};

// One chord per bar from a text such as "Am F C G"; a bar of two chords is written "Bb-C".
// Calls play(bar, chord, beatOffset, beats) for each chord.
template <typename Play>
void eachChord(const std::string& progression, int firstBar, int beatsPerBar, Play play) {
  int bar = firstBar;
  size_t i = 0;
  while (i < progression.size()) {
    while (i < progression.size() && progression[i] == ' ') ++i;
    size_t end = progression.find(' ', i);
    if (end == std::string::npos) end = progression.size();
    if (end > i) {
      std::string token = progression.substr(i, end - i);
      size_t dash = token.find('-');
      if (dash == std::string::npos) {
        play(bar, parseChord(token), 0.0, static_cast<double>(beatsPerBar));
      } else {
        double half = beatsPerBar / 2.0;
        play(bar, parseChord(token.substr(0, dash)), 0.0, half);
        play(bar, parseChord(token.substr(dash + 1)), half, half);
      }
      ++bar;
    }
    i = end;
  }
}

}  // namespace sg
