// SPDX-License-Identifier: MIT
// The two music tracks: a calm one for the menus and a livelier one for play. Each is composed in
// sections, rendered with General MIDI instruments, and wrapped so that it loops without a seam.
#pragma once
#include <vector>

#include "gm_renderer.h"

namespace sg {

struct MusicTrack {
  const char* file;           // name inside data/sound/music
  std::vector<float> stereo;  // interleaved, 44100 Hz, loops seamlessly from end to start
  double seconds = 0.0;
};

MusicTrack renderMenuTrack(GmRenderer& gm);
MusicTrack renderGameTrack(GmRenderer& gm);

}  // namespace sg
