// SPDX-License-Identifier: MIT
// The decoder factory and the RIFF WAVE reader, including damaged files.
#include <cstring>

#include "sound/fwav.h"
#include "sound/ogg_source.h"
#include "sound_fixture.h"

using namespace soundtest;

// The case of the text after the last dot does not matter, and an earlier dot has no effect
// ("a.ogg.wav" is wav). No dot, an unknown extension or nothing after the dot gives no source, as
// do ".w" and "wav".
TEST(AudioSourceFactory, PicksTheDecoderByTheTextAfterTheLastDot) {
  const struct {
    const char* name;
    const char* kind;  // "wav", "ogg" or "" for none
  } cases[] = {{"data\\sound\\a.wav", "wav"},
               {"B.WAV", "wav"},
               {"music.ogg", "ogg"},
               {"x.OgG", "ogg"},
               {"a.ogg.wav", "wav"},
               {"a.wav.ogg", "ogg"},
               {"nodot", ""},
               {"song.mp3", ""},
               {".w", ""},
               {"wav", ""},
               {"a.", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = CreateAudioSource(c.name);
    std::string kind;
    // A null source or one of another type matches neither cast and leaves kind empty.
    if (dynamic_cast<WavSource*>(source.get())) kind = "wav";
    if (dynamic_cast<OggSource*>(source.get())) kind = "ogg";
    EXPECT_EQ(kind, c.kind);
  }
  EXPECT_EQ(CreateAudioSource(nullptr), nullptr);
}

class WavReader : public SoundFixture {};

// The bytes follow i * 7 wrapped to 8 bits, so data read from the wrong offset would not compare
// equal. Both chunk orders must yield the same format and data.
TEST_F(WavReader, ReadsFormatAndDataWhateverTheChunkOrder) {
  std::vector<uint8_t> data(5096);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  for (bool dataFirst : {false, true}) {
    SCOPED_TRACE(dataFirst);
    writeWav("t.wav",
             {.channels = 1, .bits = 8, .rate = 22050, .data = data, .dataBeforeFmt = dataFirst});
    WavSource wav;
    // The name is written in a different case from the one writeWav used; the test expects Open to
    // succeed anyway.
    ASSERT_EQ(wav.Open("T.WAV"), 0);
    EXPECT_EQ(wav.format.wFormatTag, 1);
    EXPECT_EQ(wav.format.nChannels, 1);
    EXPECT_EQ(wav.format.nSamplesPerSec, 22050u);
    // One channel of 8-bit samples makes each frame one byte.
    EXPECT_EQ(wav.format.nBlockAlign, 1);
    EXPECT_EQ(wav.format.wBitsPerSample, 8);
    // total counts the bytes of the data chunk.
    EXPECT_EQ(wav.total, 5096u);
    std::vector<uint8_t> got(4096);
    EXPECT_EQ(wav.Read(got.data(), 4096, false), 4096u);
    EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin()));
    // 4096 asked with 1000 left gives 1000, then nothing, loop request or not.
    EXPECT_EQ(wav.Read(got.data(), 4096, true), 1000u);
    EXPECT_EQ(got[999], data[5095]);
    EXPECT_EQ(wav.Read(got.data(), 4096, true), 0u);
    // Rewind puts position back to 0, so the next read starts again from the first byte.
    wav.Rewind();
    EXPECT_EQ(wav.position, 0u);
    EXPECT_EQ(wav.Read(got.data(), 3, false), 3u);
    EXPECT_EQ(got[2], data[2]);
  }
  EXPECT_EQ(gerrLog(), "");
}

// Each damaged file goes through Open and one large Read. The Read must return exactly the bytes
// the file really holds and write nothing past them.
TEST_F(WavReader, DamagedFilesNeverReadPastTheirEnd) {
  std::vector<uint8_t> pcm(400, 0x11);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int open;
    uint32_t total;
    const char* record;  // a text the log must hold, or ""
  };
  auto full = wavBytes({.data = pcm});
  // Dropping the last 100 bytes cuts into the data chunk, the last in the file, which leaves 300
  // of its 400 bytes.
  auto truncated = std::vector<uint8_t>(full.begin(), full.end() - 100);
  std::vector<uint8_t> riffTooSmall = full;
  riffTooSmall[4] = 20;  // the RIFF body ends inside the first chunk
  // The upper three bytes of the little-endian size are cleared, so the declared RIFF size is
  // exactly 20.
  riffTooSmall[5] = riffTooSmall[6] = riffTooSmall[7] = 0;
  std::vector<uint8_t> shortFmt = wavBytes({.data = pcm, .withFmt = false});
  // Some cases still open with 0 and a record in the log. A data chunk declared as 1 GiB is cut
  // down to the 400 bytes present, and a file with no data chunk reads nothing.
  const Case cases[] = {
      {"data chunk larger than the file", wavBytes({.data = pcm, .declaredDataSize = 1 << 30}), 0,
       400, ""},
      {"truncated data", truncated, 0, 300, ""},
      {"no data chunk", wavBytes({.data = pcm, .withData = false}), 0, 0, ""},
      {"no fmt chunk", shortFmt, 0, 400,
       "findChunk(\"fmt \", fmtOffset, fmtSize) ? 0 : MMIOERR_CHUNKNOTFOUND = 265"},
      {"RIFF size too small", riffTooSmall, 0, 0, "formatBytesRead == 0 = 1"},
      {"seven bytes", std::vector<uint8_t>(full.begin(), full.begin() + 7), 0, 0,
       "readAt(f, 0, header, sizeof header) ? 0 : MMIOERR_CHUNKNOTFOUND = 265"},
      {"empty", {}, 0, 0, "readAt(f, 0, header, sizeof header) ? 0 : MMIOERR_CHUNKNOTFOUND = 265"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(root / "bad.wav", c.bytes);
    WavSource wav;
    EXPECT_EQ(wav.Open("bad.wav"), c.open);
    EXPECT_EQ(wav.total, c.total);
    // A 64 KiB buffer filled with 0xEE, so any byte written past the returned count shows at
    // got[n].
    std::vector<uint8_t> got(1 << 16, 0xEE);
    uint32_t n = wav.Read(got.data(), static_cast<uint32_t>(got.size()), false);
    EXPECT_EQ(n, c.total);
    EXPECT_EQ(got[n], 0xEE);  // nothing written beyond what was read
    // An empty record text means the log is not checked for that case.
    if (*c.record) {
      EXPECT_NE(gerrLog().find(c.record), std::string::npos);
    }
  }
  // A file that does not exist makes Open return 1 and log a record carrying the reader's own
  // prefix.
  WavSource missing;
  EXPECT_EQ(missing.Open("missing.wav"), 1);
  EXPECT_NE(gerrLog().find("fwav line: "), std::string::npos);
}
