// SPDX-License-Identifier: MIT
// Renders notes with General MIDI instruments from a sound font, offline and single-threaded:
// no audio driver is opened, voices are mixed by the synthesizer in fixed blocks, and the same
// notes always give the same samples.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace sg {

// One channel's instrument and mix settings (MIDI controller values 0..127).
struct GmPart {
  int channel = 0;  // 9 is the percussion channel
  int program = 0;  // General MIDI program number 0..127
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int chorus = 0;
  int bank = 0;  // 128 selects drum kits on channel 9
};

struct GmNote {
  double start = 0.0;   // seconds
  double length = 0.0;  // seconds until the key is released
  int channel = 0;
  int key = 60;
  int velocity = 100;
};

class GmRenderer {
 public:
  GmRenderer();
  ~GmRenderer();
  GmRenderer(const GmRenderer&) = delete;
  GmRenderer& operator=(const GmRenderer&) = delete;

  // Loads the sound font; false when it cannot be read.
  bool load(const std::string& soundFont);
  // Renders the notes for the given length as interleaved stereo frames at 44100 Hz. Every call
  // starts from a silent, reset synthesizer.
  std::vector<float> render(const std::vector<GmPart>& parts, const std::vector<GmNote>& notes,
                            double seconds);
  // The same, mixed down to mono.
  std::vector<float> renderMono(const std::vector<GmPart>& parts, const std::vector<GmNote>& notes,
                                double seconds);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sg
