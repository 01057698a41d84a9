// SPDX-License-Identifier: MIT
// soundgen: renders the game's sound effects and music into a folder (normally the game folder's
// data/sound). Usage: soundgen --out DIR --soundfont FILE [--listing FILE.md]
// Output is the same on every run: fixed seeds, a single-threaded synthesizer, a fixed Ogg serial.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "audio_files.h"
#include "dsp.h"
#include "effects.h"
#include "gm_renderer.h"
#include "loudness.h"
#include "tracks.h"
#include "vorbis_writer/vorbis_writer.h"

namespace {

// Loads the sound font, renders every effect to a WAV file and both music tracks to Ogg files, and
// builds one Markdown table row per file with its length, peak, loudness and spectral share. One
// GmRenderer serves both the effects and the tracks, so it has to load before either renders.
// peakDbOf converts a linear peak to dBFS and gives -120 for silence. The listing is written only
// when --listing was given, and only after every file was written.
double peakDbOf(const std::vector<float>& s) {
  float p = sg::peakOf(s);
  return p > 0.0f ? 20.0 * std::log10(static_cast<double>(p)) : -120.0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, soundFont, listing;
  // Arguments are read in pairs; an unknown flag is skipped with its value, and a final flag with
  // no value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    else if (std::strcmp(argv[i], "--soundfont") == 0) soundFont = argv[i + 1];
    else if (std::strcmp(argv[i], "--listing") == 0) listing = argv[i + 1];
  }
  if (out.empty() || soundFont.empty()) {
    std::fprintf(stderr, "usage: soundgen --out DIR --soundfont FILE [--listing FILE.md]\n");
    return 2;
  }
  auto started = std::chrono::steady_clock::now();
  auto seconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  std::error_code ec;
  // Creates both out and out/music. An error here is only kept in ec; a later write failure
  // reports it.
  std::filesystem::create_directories(out + "/music", ec);
  sg::GmRenderer gm;
  if (!gm.load(soundFont)) {
    std::fprintf(stderr, "soundgen: cannot load the sound font %s\n", soundFont.c_str());
    return 1;
  }
  std::printf("soundgen: sound font loaded in %.1f s\n", seconds());

  std::string doc =
      "# Sound effects\n\nEvery file is 16-bit PCM, mono, 44100 Hz. Peaks are in dB below full "
      "scale; loudness is the loudest 400 ms (momentary loudness, BS.1770) in LUFS, as the "
      "generator measured it; `loudness.md` has the independent measurement and the mix.\n\n"
      "| event | file | length (ms) | peak (dBFS) | loudness (LUFS) | energy 1-4 kHz | bytes |\n"
      "|---|---|---|---|---|---|---|\n";
  for (const sg::EffectFile& e : sg::renderEffects(gm)) {
    std::string path = out + "/" + e.file;
    // Writes mono at kRate. Any failure stops with exit code 1, and files written earlier remain.
    if (!sg::writeWav(path, e.samples, 1, sg::kRate)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
    char row[256];
    // The 1-4 kHz share is the share above 1 kHz minus the share above 4 kHz; 0.6 - 0.2 prints as
    // 40 %.
    const double band =
        sg::energyAbove(e.samples, 1, 1000.0) - sg::energyAbove(e.samples, 1, 4000.0);
    // The bytes column assumes a 44-byte header plus 2 bytes per 16-bit sample: one second of
    // mono, 44100 samples, gives 88244.
    std::snprintf(row, sizeof row, "| %s | %s | %.0f | %.1f | %.1f | %.0f %% | %zu |\n",
                  e.event.c_str(), e.file.c_str(),
                  1000.0 * static_cast<double>(e.samples.size()) / sg::kRate, peakDbOf(e.samples),
                  sg::maxMomentaryLoudness(e.samples, 1), 100.0 * band, 44 + 2 * e.samples.size());
    doc += row;
  }
  double effectsDone = seconds();
  std::printf("soundgen: effects rendered at %.1f s\n", effectsDone);

  doc +=
      "\n# Music\n\nOgg Vorbis, stereo, 44100 Hz, quality 0.4; each track loops without a seam. "
      "Loudness is integrated (BS.1770, gated), before encoding.\n\n"
      "| file | length (s) | peak (dBFS) | loudness (LUFS) | energy above 2.5 kHz "
      "|\n|---|---|---|---|---|\n";
  // The menu track renders first, then the game track, both on the same synth.
  for (auto render : {sg::renderMenuTrack, sg::renderGameTrack}) {
    sg::MusicTrack t = render(gm);
    std::string path = out + "/music/" + t.file;
    // Interleaved stereo frames are encoded at quality 0.4.
    if (!vorbis_writer::writeOgg(path, t.stereo, 2, sg::kRate, 0.4f)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
    char row[256];
    std::snprintf(row, sizeof row, "| music/%s | %.1f | %.1f | %.1f | %.1f %% |\n", t.file,
                  t.seconds, peakDbOf(t.stereo), sg::integratedLoudness(t.stereo, 2),
                  100.0 * sg::energyAbove(t.stereo, 2, 2500.0));
    doc += row;
  }
  std::printf("soundgen: music rendered and encoded at %.1f s\n", seconds());
  if (!listing.empty()) {
    FILE* f = std::fopen(listing.c_str(), "wb");
    // Failure to open the listing returns 1 without a message.
    if (!f) return 1;
    std::fwrite(doc.data(), 1, doc.size(), f);
    std::fclose(f);
  }
  return 0;
}
