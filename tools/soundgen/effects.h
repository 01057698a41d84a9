// SPDX-License-Identifier: MIT
// The catalogue of sound effects: every event of the sound catalogue with its files.
#pragma once
#include <string>
#include <vector>

#include "dsp.h"
#include "gm_renderer.h"

namespace sg {

struct EffectFile {
  std::string event;  // section of sound.ini
  std::string file;   // file name inside data/sound
  Samples samples;    // mono, 44100 Hz, already normalised
};

// Renders every effect variant, in a fixed order.
std::vector<EffectFile> renderEffects(GmRenderer& gm);

}  // namespace sg
