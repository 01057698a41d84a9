// SPDX-License-Identifier: MIT
// The Ogg Vorbis source: opening, looping inside one read, and decoder errors.
#include <cstring>
#include <deque>
#include <filesystem>

#include "sound/ogg_source.h"
#include "sound_fixture.h"

using namespace soundtest;

namespace {

// An OggSource whose decoder calls answer from a script after the real file is open.
class ScriptedOgg final : public OggSource {
 public:
  std::deque<long> script;  // >0: that many bytes of 0x55; <=0: returned as is
  int calls = 0;

 protected:
  long decode(char* out, int bytes) override {
    ++calls;
    if (script.empty()) return 0;
    long next = script.front();
    script.pop_front();
    if (next <= 0) return next;
    long n = std::min<long>(next, bytes);
    std::memset(out, 0x55, static_cast<size_t>(n));
    return n;
  }
};

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

class OggReader : public SoundFixture {
 protected:
  // A stereo 44100 Hz track of `seconds`, returned decoded as the reference.
  std::vector<int16_t> makeTrack(const std::string& name, double seconds) {
    auto pcm = tone(523.25, seconds, 12000);
    EXPECT_TRUE(encodeOgg((root / name).string(), pcm, 2, 44100));
    return decodeOgg((root / name).string());
  }
};

TEST_F(OggReader, OpensAndLoopsWithoutAGapInsideOneRead) {
  auto reference = makeTrack("loop.ogg", 0.2);
  ASSERT_GT(reference.size(), 1000u);
  OggSource ogg;
  ASSERT_EQ(ogg.Open("LOOP.ogg"), 0);
  EXPECT_EQ(ogg.format.wFormatTag, FORMAT_PCM);
  EXPECT_EQ(ogg.format.nChannels, 2);
  EXPECT_EQ(ogg.format.nSamplesPerSec, 44100u);
  EXPECT_EQ(ogg.format.nBlockAlign, 4);
  EXPECT_EQ(ogg.format.nAvgBytesPerSec, 176400u);
  EXPECT_EQ(ogg.total, reference.size() * 2);
  // Three and a half passes in one read: every byte is the track, wrapped.
  uint32_t length = ogg.total * 7 / 2;
  length -= length % 4;
  std::vector<uint8_t> got(length);
  EXPECT_EQ(ogg.Read(got.data(), length, true), length);
  auto ref = pcmBytes(reference);
  size_t mismatches = 0;
  for (size_t i = 0; i < got.size(); ++i) mismatches += got[i] != ref[i % ref.size()];
  EXPECT_EQ(mismatches, 0u);
  // Without the loop request the rest is zero and only the real bytes count.
  ogg.Rewind();
  std::fill(got.begin(), got.end(), 0xAA);
  EXPECT_EQ(ogg.Read(got.data(), length, false), ogg.total);
  EXPECT_EQ(got[ogg.total], 0);
  EXPECT_EQ(got[length - 1], 0);
  EXPECT_EQ(ogg.Read(got.data(), 64, false), 0u);
}

TEST_F(OggReader, FilesThatAreNotOggVorbisAreRefused) {
  auto track = makeTrack("good.ogg", 0.3);
  auto bytes = readFile(root / "good.ogg");
  std::vector<uint8_t> garbage(5000);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 31 + 7);
  std::vector<uint8_t> headerOnly(bytes.begin(), bytes.begin() + 58);
  std::vector<uint8_t> flipped = bytes;
  for (size_t i = 0; i < 400 && i < flipped.size(); i += 3) flipped[i] ^= 0x5A;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {{"empty", {}},
               {"garbage", garbage},
               {"first page only", headerOnly},
               {"damaged headers", flipped},
               {"a WAV named .ogg", wavBytes({.data = std::vector<uint8_t>(64)})}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(root / "bad.ogg", c.bytes);
    OggSource ogg;
    EXPECT_EQ(ogg.Open("bad.ogg"), 2);
    uint8_t buffer[64];
    EXPECT_EQ(ogg.Read(buffer, sizeof buffer, true), 0u);
  }
  OggSource missing;
  EXPECT_EQ(missing.Open("nothing.ogg"), 1);
}

TEST_F(OggReader, TruncatedStreamEndsEarlyWithoutLooping) {
  makeTrack("good.ogg", 4.0);
  auto bytes = readFile(root / "good.ogg");
  writeFile(
      root / "cut.ogg",
      std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() * 3 / 4)));
  OggSource ogg;
  ASSERT_EQ(ogg.Open("cut.ogg"), 0);
  std::vector<uint8_t> got(ogg.total + 4096u);
  uint32_t n = ogg.Read(got.data(), static_cast<uint32_t>(got.size()), false);
  EXPECT_LE(n, ogg.total);
  EXPECT_EQ(got.back(), 0);
}

TEST_F(OggReader, DecoderErrorsSilenceTheStreamForGoodAndGapsAreSkippedBoundedly) {
  makeTrack("good.ogg", 0.5);
  struct Case {
    const char* what;
    std::deque<long> script;
    bool loop;
    uint32_t expected;
    bool damaged;  // the stream is silent for good afterwards
  };
  std::deque<long> manyHoles(100, OV_HOLE);
  const Case cases[] = {
      {"gap then data", {OV_HOLE, 400, OV_HOLE, 400, 0}, false, 800, false},
      {"bad link ends the data", {400, OV_EBADLINK, 400}, false, 400, true},
      {"invalid ends the data", {OV_EINVAL, 400}, false, 0, true},
      {"a run of gaps is damage", manyHoles, false, 0, true},
      {"errors with looping do not spin", {400, OV_EBADLINK, 400, 400}, true, 400, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    failureLogClose();
    std::filesystem::remove(root / "gerr.log");
    ScriptedOgg ogg;
    ASSERT_EQ(ogg.Open("good.ogg"), 0);
    ogg.script = c.script;
    std::vector<uint8_t> got(4000, 0xAA);
    EXPECT_EQ(ogg.Read(got.data(), 4000, c.loop), c.expected);
    EXPECT_EQ(ogg.position, c.loop ? 0u : c.expected);
    EXPECT_EQ(got[c.expected], 0);  // the rest is silence
    EXPECT_LT(ogg.calls, 200);
    // A damaged stream is never decoded again, not even after a rewind, and is recorded once.
    const int calls = ogg.calls;
    ogg.script = {400, 400};
    for (int n = 0; n < 3; ++n) {
      ogg.Rewind();
      ogg.Read(got.data(), 4000, true);
    }
    EXPECT_EQ(ogg.calls != calls, !c.damaged);
    EXPECT_EQ(countOf(gerrLog(), "ogg_source line:"), c.damaged ? 1u : 0u);
  }
}

TEST_F(OggReader, StreamWhoseCodebookFailsStaysSilentWithOneRecord) {
  // A stream that opens, whose first seek fails on a codebook the decoder cannot build: a read
  // after that failure would divide by zero inside libvorbis.
  std::filesystem::copy_file(std::filesystem::path(PLOKS_TEST_DATA) / "damaged_codebook.ogg",
                             root / "damaged.ogg");
  OggSource ogg;
  ASSERT_EQ(ogg.Open("damaged.ogg"), 0);
  std::vector<uint8_t> got(8192, 0xAA);
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(ogg.Read(got.data(), static_cast<uint32_t>(got.size()), true), 0u);
    ogg.Rewind();
  }
  EXPECT_EQ(got[0], 0);
  EXPECT_EQ(countOf(gerrLog(), "ogg_source line:"), 1u);
}

TEST_F(OggReader, DamagedMusicTrackPlaysSilenceAndTheOtherTrackStillPlays) {
  startSound();
  std::filesystem::copy_file(std::filesystem::path(PLOKS_TEST_DATA) / "damaged_codebook.ogg",
                             root / "damaged.ogg");
  makeTrack("good.ogg", 1.0);
  PlayMusic("damaged.ogg", true);
  std::vector<int16_t> out;
  for (int i = 0; i < 10; ++i) tick(out);
  PlayMusic("good.ogg", true);
  out.clear();
  for (int i = 0; i < 40; ++i) tick(out);
  ASSERT_NE(musicCurrent(), nullptr);
  EXPECT_STREQ(musicCurrent()->Name.c_str(), "good.ogg");
  EXPECT_GT(channelRms(out, out.size() / 4, out.size() / 2, 0), 100.0);
}
