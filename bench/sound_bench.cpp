// SPDX-License-Identifier: MIT
// The mixer's cost for one second of 44100 Hz stereo output: N static voices playing at other
// rates (so every one is resampled), and one streamed Ogg track refilled every 50 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "../tests/sound/ogg_writer.h"
#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "shell/failure_log.h"
#include "sound/gsound.h"
#include "sound/mixer.h"

namespace {

// Frames mixed per pull. Multiplying before dividing keeps integer division from dropping the
// fraction early: at 44100 Hz and 50 ms this is 44100 * 50 / 1000 = 2205.
constexpr int PERIOD_FRAMES = MIX_RATE * PERIOD_UPDATE / 1000;

// Produces interleaved 16-bit samples of a sine with amplitude 8000, with the same sample in every
// channel. Frames are truncated, so 2.0 s at 22050 Hz gives 44100 frames.
std::vector<int16_t> tone(double hz, double seconds, int channels, int rate) {
  auto frames = static_cast<size_t>(seconds * rate);
  std::vector<int16_t> out(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          static_cast<int16_t>(std::lrint(8000 * std::sin(2 * M_PI * hz * double(i) / rate)));
  return out;
}

// Writes a 44-byte PCM WAVE header, then the samples, all little-endian. The 16-byte fmt chunk
// holds format 1, channels, rate, byte rate, block align and 16 bits.
void writeWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int channels,
              int rate) {
  auto le = [](std::ofstream& f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::ofstream f(path, std::ios::binary);
  f.write("RIFF", 4);
  // The RIFF size counts everything after its own field: the 36 header bytes that follow plus the
  // data. For 44100 mono samples that is 36 + 88200.
  le(f, 36 + dataBytes, 4);
  f.write("WAVEfmt ", 8);
  le(f, 16, 4);
  le(f, 1, 2);
  le(f, static_cast<uint32_t>(channels), 2);
  le(f, static_cast<uint32_t>(rate), 4);
  le(f, static_cast<uint32_t>(rate * channels * 2), 4);
  le(f, static_cast<uint32_t>(channels * 2), 2);
  le(f, 16, 2);
  f.write("data", 4);
  le(f, dataBytes, 4);
  // The cast keeps a negative sample's two's-complement bits, so -1 is written as FF FF.
  for (int16_t s : samples) le(f, static_cast<uint16_t>(s), 2);
}

// A sandbox game folder with a headless platform and a device pulled by hand.
struct SoundWorld {
  // Points the paths and failure log into a temporary folder and installs the headless platform.
  // It then starts sound with manual output, so the benchmark drives the mixer itself, and sets
  // both mode volumes to full.
  SoundWorld() {
    root = std::filesystem::temp_directory_path() / "ploks_sound_bench";
    std::filesystem::create_directories(root);
    paths::setRoots(root);
    failureLogSetPath("gerr.log");
    setPlatform(std::make_unique<HeadlessPlatform>());
    InitSound({SoundOutput::Manual, false});
    SetModeVolume(1.0f, SoundMode::Effects);
    SetModeVolume(1.0f, SoundMode::Music);
  }
  // Undoes the setup in reverse: sound is shut down before the platform is dropped, then the
  // folder is removed.
  ~SoundWorld() {
    ShutdownSound();
    setPlatform(nullptr);
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
};

// One second of output in 50 ms pulls, with an update pass after each (as the thread would).
void mixOneSecond(std::vector<int16_t>& out) {
  // Runs 1000 / PERIOD_UPDATE pulls: at 50 ms, 20 pulls of 2205 frames make 44100 frames, one
  // second.
  for (int period = 0; period < 1000 / PERIOD_UPDATE; ++period) {
    mixerMix(out.data(), PERIOD_FRAMES);
    soundUpdatePass();
  }
  benchmark::DoNotOptimize(out.data());
}

void BM_MixStaticVoices(benchmark::State& state) {
  SoundWorld world;
  writeWav(world.root / "voice.wav", tone(440, 2.0, 1, 22050), 1, 22050);
  Sound* sound = CreateSound("voice.wav", SoundMode::Effects);
  std::vector<Sound*> voices;
  for (int i = 0; i < state.range(0); ++i) {
    Sound* copy = sound->Duplicate();
    // Rates run from 0.4 to 0.95 in steps of 0.05 and repeat every 12 voices. Pans cycle through
    // -0.8, -0.4, 0, 0.4, 0.8.
    copy->SetFrequency(0.4f + 0.05f * float(i % 12));  // every voice at its own rate
    copy->SetPan(float(i % 5) * 0.4f - 0.8f);
    copy->SetVolume(0.5f);
    copy->Play(true);
    voices.push_back(copy);
  }
  // Room for one pull of interleaved stereo, reused by every pull.
  std::vector<int16_t> out(PERIOD_FRAMES * 2);
  for (auto _ : state) mixOneSecond(out);
  state.SetLabel("one second of output");
}
BENCHMARK(BM_MixStaticVoices)
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_StreamOggTrack(benchmark::State& state) {
  SoundWorld world;
  soundtest::encodeOgg((world.root / "track.ogg").string(), tone(330, 20.0, 2, 44100), 2, 44100);
  Sound* track = CreateSound("track.ogg", SoundMode::Music);
  // A track that failed to load or has no fsnd is reported as an error rather than timed.
  if (!track || !track->fsnd) {
    state.SkipWithError("the track did not load");
    return;
  }
  track->Play(true);
  std::vector<int16_t> out(PERIOD_FRAMES * 2);
  for (auto _ : state) mixOneSecond(out);
  state.SetLabel("decode + mix, one second");
}
BENCHMARK(BM_StreamOggTrack)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
