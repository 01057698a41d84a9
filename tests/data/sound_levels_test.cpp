// SPDX-License-Identifier: MIT
// The generated sounds, music, tutorial texts and level maps, checked against the rows of the
// data manifest that read them (copied into audio_levels_manifest.tsv): every file is there and
// decodes with the game's own readers, every sound event plays through the game's own catalogue
// audibly and without clipping, both music tracks are long and loop without a seam, and every
// tutorial text fits its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/font_description.h"
#include "level_format/map_records.h"
#include "manifest_copy.h"
#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/failure_log.h"
#include "shell/ini.h"
#include "sound/fwav.h"
#include "sound/gsound.h"
#include "sound/mixer.h"
#include "sound/sound_catalogue.h"
#include "support/shipped_game.h"

namespace {

constexpr const char* SOUND_INI = "data\\sound\\sound.ini";
constexpr const char* MUSIC_INI = "DATA\\sound\\music.ini";

std::vector<ManifestRow> manifestRows(const std::string& kind) {
  return manifestCopy("audio_levels_manifest.tsv", kind);
}

// Decodes a whole file through the game's audio sources into 16-bit samples.
struct Decoded {
  bool ok = false;
  WaveFormat format{};
  uint32_t total = 0;
  std::vector<int16_t> samples;
};

Decoded decode(const std::string& name) {
  Decoded d;
  std::unique_ptr<AudioSource> src = CreateAudioSource(name.c_str());
  if (!src || src->Open(name.c_str()) != 0) return d;
  d.format = src->format;
  d.total = src->total;
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (uint32_t n; (n = src->Read(buffer, sizeof buffer, false)) > 0;)
    bytes.insert(bytes.end(), buffer, buffer + n);
  d.samples.resize(bytes.size() / 2);
  for (size_t i = 0; i < d.samples.size(); ++i)
    d.samples[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  d.ok = true;
  return d;
}

int peakOf(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

class SoundLevelContent : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef PLOKS_CONTENT_GENERATED
    GTEST_SKIP() << "built without the content generator";
#endif
    auto p = std::make_unique<HeadlessPlatform>();
    headless = p.get();
    setPlatform(std::move(p));
    failureLogSetPath("gerr.log");
    paths::setRoots(std::filesystem::current_path(), shippedGameData());
    iniRelease();
  }
  void TearDown() override {
    if (!headless) return;
    ShutdownSound();
    soundRegistryResetIfEmpty();
    iniRelease();
    failureLogClose();
    setPlatform(nullptr);
  }

  // The files an event lists, name0 up to the first gap.
  static std::vector<std::string> eventFiles(const std::string& event) {
    std::vector<std::string> files;
    for (int i = 0; i < 10; ++i) {
      std::string key = "name" + std::to_string(i);
      std::string v = iniGetString(SOUND_INI, event.c_str(), key.c_str());
      if (v.empty()) break;
      files.push_back(v);
    }
    return files;
  }

  HeadlessPlatform* headless = nullptr;
};

TEST_F(SoundLevelContent, EverySoundEventListsShortCleanPcmFiles) {
  std::vector<ManifestRow> rows = manifestRows("sound");
  ASSERT_EQ(rows.size(), 44u);
  for (const ManifestRow& row : rows) {
    SCOPED_TRACE(row.section);
    std::vector<std::string> files = eventFiles(row.section);
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
      SCOPED_TRACE(file);
      EXPECT_LE(file.size(), 63u);
      Decoded d = decode(file);
      ASSERT_TRUE(d.ok);
      EXPECT_EQ(d.format.wFormatTag, FORMAT_PCM);
      EXPECT_EQ(d.format.wBitsPerSample, 16);
      EXPECT_TRUE(d.format.nChannels == 1 || d.format.nChannels == 2);
      EXPECT_TRUE(d.format.nSamplesPerSec == 22050 || d.format.nSamplesPerSec == 44100);
      EXPECT_LE(d.total, 1u << 20) << "stays a static sound";
      int peak = peakOf(d.samples);
      EXPECT_GT(peak, 3000) << "audible";       // above -21 dBFS
      EXPECT_LT(peak, 32000) << "not clipped";  // below -0.2 dBFS
      double seconds =
          static_cast<double>(d.samples.size()) / d.format.nChannels / d.format.nSamplesPerSec;
      EXPECT_LE(seconds, 5.0);
      if (row.section == "birth") {
        EXPECT_LE(seconds, 0.35) << "replayed while ploks grow in";
      }
      if (row.section == "scoretick") {
        EXPECT_LE(seconds, 0.08) << "ticks every 80 ms";
      }
    }
  }
}

TEST_F(SoundLevelContent, CatalogueDefaultsMakeEverySoundAudible) {
  EXPECT_GE(iniGetFloat(SOUND_INI, "main", "r"), 420.0);
  EXPECT_GT(iniGetFloat(SOUND_INI, "main", "maxvolume"), 0.0);
  for (const ManifestRow& row : manifestRows("sound")) {
    SCOPED_TRACE(row.section);
    std::string r = iniGetString(SOUND_INI, row.section.c_str(), "r");
    double radius = r.empty() ? iniGetFloat(SOUND_INI, "main", "r") : std::atof(r.c_str());
    // The selection sound is heard from (420, 100) up to the far column of any board.
    EXPECT_GE(radius, row.section == "select_plok" ? 420.0 : 1.0);
    std::string v = iniGetString(SOUND_INI, row.section.c_str(), "maxvolume");
    double maxVolume =
        v.empty() ? iniGetFloat(SOUND_INI, "main", "maxvolume") : std::atof(v.c_str());
    EXPECT_GT(maxVolume, 0.0);
    EXPECT_LE(maxVolume, 1.0);
  }
}

// Every file of every event, played through the catalogue as the game plays it, mixed by the
// game's own mixer: audible and never clipped.
TEST_F(SoundLevelContent, EveryEventPlaysThroughTheCatalogue) {
  headless->setAudioAvailable(true);
  InitSound({SoundOutput::Platform, false});
  SetModeVolume(1.0f, SoundMode::Effects);
  SetModeVolume(1.0f, SoundMode::Music);
  LoadSoundCatalogue("DATA\\SOUND\\sound.ini");
  for (const ManifestRow& row : manifestRows("sound")) {
    if (row.section == "birth") continue;  // not a group: the board plays it directly
    SCOPED_TRACE(row.section);
    SoundGroup* group = LoadSoundGroup(SOUND_INI, row.section.c_str());
    ASSERT_NE(group, nullptr);
    for (int i = 0; i < group->count; ++i) {
      SCOPED_TRACE(group->names[static_cast<size_t>(i)].c_str());
      Sound* s = PlaySoundAt(400, 100, group->names[static_cast<size_t>(i)].c_str(), 400, 100);
      ASSERT_NE(s, nullptr);
      int peak = 0;
      for (int block = 0; block < 200 && s->IsPlaying(); ++block) {
        std::vector<int16_t> out(2 * 2205);
        headless->pullAudio(out.data(), 2205);
        soundUpdatePass();
        peak = std::max(peak, peakOf(out));
      }
      EXPECT_GT(peak, 1000) << "audible";
      EXPECT_LT(peak, 32767) << "not clipped";
    }
  }
  Sound* birth = CreateSound(iniGetString(SOUND_INI, "birth", "name0"), SoundMode::Effects);
  ASSERT_NE(birth, nullptr);
  EXPECT_LE(birth->GetLength(), 0.35f);
}

TEST_F(SoundLevelContent, MusicTracksAreLongAndLoopWithoutASeam) {
  for (const ManifestRow& row : manifestRows("music")) {
    SCOPED_TRACE(row.key);
    std::string file = iniGetString(MUSIC_INI, "main", row.key.c_str());
    ASSERT_FALSE(file.empty());
    EXPECT_NE(file.find(".ogg"), std::string::npos) << "only Ogg streams loop";
    Decoded d = decode(file);
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.format.nChannels, 2);
    const size_t frames = d.samples.size() / 2;
    EXPECT_GE(static_cast<double>(frames) / d.format.nSamplesPerSec, 90.0);
    int peak = peakOf(d.samples);
    EXPECT_GT(peak, 16000);
    EXPECT_LT(peak, 32767);
    for (size_t c = 0; c < 2; ++c) {
      // The step from the last sample back to the first is no larger than the music's own steps.
      std::vector<int> steps;
      for (size_t i = 0; i + 1 < frames; i += 3)
        steps.push_back(std::abs(d.samples[2 * (i + 1) + c] - d.samples[2 * i + c]));
      std::sort(steps.begin(), steps.end());
      int p99 = steps[steps.size() * 99 / 100];
      int seam = std::abs(d.samples[c] - d.samples[2 * (frames - 1) + c]);
      EXPECT_LE(seam, p99) << "channel " << c;
      // And the change of level across the seam is no larger than the changes from one 50 ms
      // window to the next inside the music: the loop point is a bar line like any other, where
      // a new bar may start louder than the last one ended.
      const size_t window = 2205;
      auto levelDb = [&](size_t from) {
        double sum = 0;
        for (size_t i = from; i < from + window; ++i)
          sum += double(d.samples[2 * i + c]) * d.samples[2 * i + c];
        return 10.0 * std::log10(sum / double(window) + 1.0);
      };
      std::vector<double> jumps;
      for (size_t w = 0; (w + 2) * window <= frames; ++w)
        jumps.push_back(std::fabs(levelDb((w + 1) * window) - levelDb(w * window)));
      std::sort(jumps.begin(), jumps.end());
      double seamJump = std::fabs(levelDb(0) - levelDb(frames - window));
      EXPECT_LE(seamJump, jumps.back()) << "channel " << c;
    }
  }
}

std::vector<uint8_t> gameFile(const std::string& relative) {
  std::ifstream in(shippedGameData().string() + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SoundLevelContent, TutorialFilesHoldEveryStepInPlainText) {
  // Each line is drawn with the help font 13 pixels inside the hint box; it must end 13 pixels
  // before the box's right edge.
  std::vector<uint8_t> hint = gameFile("data/hint.tga");
  std::vector<uint8_t> fh = gameFile("data/fonts/font_help.fh");
  ASSERT_GE(hint.size(), 18u);
  ASSERT_FALSE(fh.empty());
  const int boxWidth = hint[12] | (hint[13] << 8);
  GlyphTables glyphs;
  const int lineHeight = ReadFontDescription(fh.data(), fh.size(), 1 << 15, glyphs);
  ASSERT_GT(lineHeight, 0);
  auto widthOf = [&](const std::string& text) {
    int w = 0;
    for (unsigned char c : text)
      w += c < 33 ? lineHeight / 2 : glyphs.lead[c] + glyphs.glyphWidth[c] + glyphs.trail[c];
    return w;
  };
  std::set<std::string> files;
  for (const ManifestRow& row : manifestRows("ini-key"))
    if (row.path.find("tut") != std::string::npos) files.insert(row.path);
  ASSERT_EQ(files.size(), 3u);
  for (const ManifestRow& row : manifestRows("ini-key")) {
    if (row.path.find("tut") == std::string::npos) continue;
    SCOPED_TRACE(row.path + " [" + row.section + "] " + row.key);
    std::string text = iniGetString(row.path.c_str(), row.section.c_str(), row.key.c_str());
    if (row.required) {
      EXPECT_FALSE(text.empty());
    }
    EXPECT_LE(text.size(), 255u);
    EXPECT_LE(widthOf(text), boxWidth - 26) << "fits the hint box";
  }
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    std::string host = f;
    std::replace(host.begin(), host.end(), '\\', '/');
    std::ifstream in(shippedGameData().string() + "/" + host, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(static_cast<unsigned char>(bytes[0]), 0xEF) << "no byte-order mark";
    for (size_t i = 0; i < bytes.size(); ++i) {
      EXPECT_LT(static_cast<unsigned char>(bytes[i]), 0x80) << "single-byte text at " << i;
      if (bytes[i] == '\n') {
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "CR LF at " << i;
      }
    }
  }
}

TEST_F(SoundLevelContent, EveryLevelOfTheManifestLoads) {
  std::vector<ManifestRow> rows = manifestRows("level");
  ASSERT_EQ(rows.size(), 44u);
  for (const ManifestRow& row : rows) {
    if (row.path.find("%d") != std::string::npos) continue;
    SCOPED_TRACE(row.path);
    std::string host = row.path;
    std::replace(host.begin(), host.end(), '\\', '/');
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::ifstream in(shippedGameData().string() + "/" + host, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    std::optional<LevelMap> m = parseLevelMap(bytes);
    ASSERT_TRUE(m.has_value());
    bool kind = false;
    for (int k = 0; k < 8; ++k) kind = kind || m->plokAllowed[static_cast<size_t>(k)] != 0;
    EXPECT_TRUE(kind);
    EXPECT_GT(m->timeSeconds, 0);
    if (row.path.find("QUEST") != std::string::npos) {
      int goal = 0;
      for (int i = 0; i < m->count(); ++i)
        if (m->at(i).exists) goal += m->at(i).layers;
      EXPECT_GT(goal, 0);
    }
  }
  // Puzzles run from 1 without a gap; the first missing number ends the campaign.
  int last = 0;
  while (std::filesystem::exists(shippedGameData().string() + "/data/levels/puzzle/puzzle" +
                                 std::to_string(last + 1) + ".map"))
    ++last;
  EXPECT_GE(last, 40);
  EXPECT_LE(last, 254);
  EXPECT_FALSE(std::filesystem::exists(shippedGameData().string() + "/data/levels/puzzle/puzzle" +
                                       std::to_string(last + 2) + ".map"));
}

}  // namespace
