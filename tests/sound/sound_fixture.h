// SPDX-License-Identifier: MIT
// Shared set-up for the sound tests: a sandbox game folder, the headless platform whose audio
// output the test pulls by hand, and writers for WAV and Ogg fixtures.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ogg_writer.h"
#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "shell/failure_log.h"
#include "shell/ini.h"
#include "sound/gsound.h"
#include "sound/mixer.h"
#include "sound/sound_catalogue.h"

namespace soundtest {

// Writes only the low two bytes of `v`, low byte first, and drops the rest, so 0x1234 becomes
// 0x34, 0x12; putLE32 relies on this when it passes its halves.
inline void putLE16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// Splits `v` into its low and high 16-bit halves, low half first, giving four little-endian bytes:
// 0x00010000 becomes 00 00 01 00.
inline void putLE32(std::vector<uint8_t>& out, uint32_t v) {
  putLE16(out, v & 0xFFFF);
  putLE16(out, v >> 16);
}
// Copies exactly four characters, so `id` must have at least four.
inline void putId(std::vector<uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

// The defaults describe a plain 16-bit stereo 44100 Hz PCM file with a fmt and a data chunk. The
// remaining fields let a test build unusual files: data before fmt, a chunk left out, a data size
// that disagrees with the bytes, or another format tag.
struct WavSpec {
  uint16_t channels = 2;
  uint16_t bits = 16;
  uint32_t rate = 44100;
  std::vector<uint8_t> data;
  bool dataBeforeFmt = false;
  bool withData = true;
  bool withFmt = true;
  // A non-negative value is written into the data chunk header instead of the real length, while
  // all of `data` is still appended.
  int64_t declaredDataSize = -1;  // -1: the real size
  uint16_t formatTag = 1;
};

// Lays out "RIFF", the body size, then the body: "WAVE", a LIST chunk, then fmt and data in the
// order WavSpec chooses.
inline std::vector<uint8_t> wavBytes(const WavSpec& s) {
  std::vector<uint8_t> fmt;
  putId(fmt, "fmt ");
  putLE32(fmt, 16);
  putLE16(fmt, s.formatTag);
  putLE16(fmt, s.channels);
  putLE32(fmt, s.rate);
  // Bytes per frame: 2 channels of 16 bits give 4, so the byte rate written next is 44100 * 4 =
  // 176400.
  uint16_t align = static_cast<uint16_t>(s.channels * s.bits / 8);
  putLE32(fmt, s.rate * align);
  putLE16(fmt, align);
  putLE16(fmt, s.bits);
  std::vector<uint8_t> data;
  putId(data, "data");
  putLE32(data, s.declaredDataSize >= 0 ? static_cast<uint32_t>(s.declaredDataSize)
                                        : static_cast<uint32_t>(s.data.size()));
  data.insert(data.end(), s.data.begin(), s.data.end());
  // An odd-sized payload gets one pad byte so the chunk ends on an even offset. The declared size
  // above stays the unpadded count.
  if (s.data.size() & 1) data.push_back(0);
  std::vector<uint8_t> other;  // an unrelated chunk the walk must step over
  putId(other, "LIST");
  // LIST declares 3 bytes but 4 follow; the trailing zero is the pad byte that keeps the next
  // chunk even-aligned.
  putLE32(other, 3);
  other.insert(other.end(), {'a', 'b', 'c', 0});
  std::vector<uint8_t> body;
  putId(body, "WAVE");
  body.insert(body.end(), other.begin(), other.end());
  if (s.dataBeforeFmt && s.withData) body.insert(body.end(), data.begin(), data.end());
  if (s.withFmt) body.insert(body.end(), fmt.begin(), fmt.end());
  if (!s.dataBeforeFmt && s.withData) body.insert(body.end(), data.begin(), data.end());
  std::vector<uint8_t> out;
  putId(out, "RIFF");
  // The RIFF size covers "WAVE" and everything after it, but not the 8-byte RIFF header itself.
  putLE32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Interleaved 16-bit samples as little-endian bytes.
inline std::vector<uint8_t> pcmBytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  out.reserve(samples.size() * 2);
  // The cast keeps the two's-complement bit pattern, so -1 is written as FF FF.
  for (int16_t v : samples) putLE16(out, static_cast<uint16_t>(v));
  return out;
}

// A sine tone, interleaved with the same value on every channel.
inline std::vector<int16_t> tone(double hz, double seconds, double amplitude, int channels = 2,
                                 int rate = 44100) {
  // The frame count is truncated: 0.05 s at 44100 Hz gives 2205 frames.
  auto frames = static_cast<size_t>(seconds * rate);
  std::vector<int16_t> out(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i) {
    auto v =
        static_cast<int16_t>(std::lrint(amplitude * std::sin(2 * M_PI * hz * double(i) / rate)));
    for (int c = 0; c < channels; ++c)
      out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = v;
  }
  return out;
}

inline void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // Parent folders are made first, so fixtures can go into nested paths such as data/sound.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  f << text;
}

inline std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  // Reads the whole file; a file that cannot be opened yields an empty vector.
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// 16-bit stereo RMS of one channel over [begin, end) frames.
inline double channelRms(const std::vector<int16_t>& out, size_t begin, size_t end, int channel) {
  double sum = 0;
  for (size_t i = begin; i < end; ++i) {
    double v = out[i * 2 + static_cast<size_t>(channel)];
    sum += v * v;
  }
  // An empty range returns 0 instead of dividing by zero.
  return end > begin ? std::sqrt(sum / double(end - begin)) : 0.0;
}

// Turns hundredths of a decibel into a linear amplitude: -2000 gives 0.1 and -512 gives about
// 0.555. Anything at or below -10000 counts as silence.
inline double gainOf(long hundredthsDb) {
  return hundredthsDb <= -10000 ? 0.0 : std::pow(10.0, double(hundredthsDb) / 2000.0);
}

// The game folder of one test, with the headless platform, a device pulled by hand and no update
// thread (tests run the passes themselves).
class SoundFixture : public ::testing::Test {
 protected:
  // Each test gets its own folder named after its suite and test. The folder is wiped first, so
  // files from an earlier run cannot leak in.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::absolute(std::string("sandbox_") + info->test_suite_name() + "_" +
                                     info->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    paths::setRoots(root);
    failureLogSetPath("gerr.log");
    iniRelease();
    auto p = std::make_unique<HeadlessPlatform>();
    // The raw pointer is taken before ownership moves into setPlatform. It stays usable while that
    // platform is installed.
    headless = p.get();
    setPlatform(std::move(p));
    // Stops the test unless the registry reset reports success.
    ASSERT_TRUE(soundRegistryResetIfEmpty());
    // Seeding the pick state makes random group picks repeatable from test to test.
    setSoundPickState(PICK_SEED);
  }

  void TearDown() override {
    ShutdownSound();
    soundRegistryResetIfEmpty();
    failureLogClose();
    iniRelease();
    setPlatform(nullptr);
  }

  // `withDevice` false makes the headless platform report no audio. `thread` false leaves updates
  // to explicit soundUpdatePass calls. Both mode volumes are set to full, so measured levels
  // depend only on each sound's own volume.
  void startSound(bool withDevice = true, bool thread = false) {
    headless->setAudioAvailable(withDevice);
    InitSound({SoundOutput::Platform, thread});
    SetModeVolume(1.0f, SoundMode::Effects);
    SetModeVolume(1.0f, SoundMode::Music);
  }

  void writeWav(const std::string& name, const WavSpec& spec) {
    writeFile(root / name, wavBytes(spec));
  }

  // Pulls `frames` stereo frames from the audio output.
  std::vector<int16_t> pull(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    headless->pullAudio(out.data(), frames);
    return out;
  }

  // One update period: 50 ms of output, then an update pass. Appends the output to `into`.
  void tick(std::vector<int16_t>& into) {
    // One update period of frames at the mix rate, for example 44100 * 50 / 1000 = 2205.
    auto out = pull(MIX_RATE * PERIOD_UPDATE / 1000);
    into.insert(into.end(), out.begin(), out.end());
    soundUpdatePass();
  }

  // The log is closed before its file is read.
  std::string gerrLog() {
    failureLogClose();
    auto bytes = readFile(root / "gerr.log");
    return std::string(bytes.begin(), bytes.end());
  }

  // Starts at 1 so an unwritten value stands out. The call itself must also return SND_OK.
  long bufferVolume(Sound* s) {
    long v = 1;
    EXPECT_EQ(s->lpDSBuffer->GetVolume(&v), SND_OK);
    return v;
  }

  std::filesystem::path root;
  HeadlessPlatform* headless = nullptr;
};

}  // namespace soundtest
