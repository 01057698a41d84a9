// SPDX-License-Identifier: MIT
// The sound catalogue, groups and their pick generator, positional play, the music catalogue.
#include <algorithm>

#include "shell/data_fault.h"
#include "sound_fixture.h"

using namespace soundtest;

class Catalogue : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"})
      writeWav(std::string("data/sound/") + name, {.data = pcmBytes(tone(500, 0.2, 8000))});
    writeText(
        root / "data/sound/sound.ini",
        "[main]\npan=0.5\nmaxvolume=1\nminvolume=0.2\nmaxfrq=0\nminfrq=0\nr=1000\n"
        "[gap]\nname0=data\\sound\\a.wav\nname1=data\\sound\\b.wav\nname3=data\\sound\\c.wav\n"
        "[single]\nname0=data\\sound\\d.wav\nr=100\npan=1\nmaxvolume=0.9\nminvolume=0.1\n"
        "[odd]\nname0=data\\sound\\a.wav\nr=-7.9\nmaxfrq=2\nminfrq=\n"
        "[huge]\nname0=data\\sound\\b.wav\nr=1e12\n"
        "[empty]\nname1=data\\sound\\a.wav\n");
  }
  static constexpr const char* INI = "data\\sound\\sound.ini";
};

TEST_F(Catalogue, LoadsEveryListedFileWithItsParameters) {
  startSound();
  LoadSoundCatalogue("DATA\\SOUND\\sound.ini");
  // gap: a, b (name3 is after the gap); single: d; odd: a again; huge: b again.
  EXPECT_EQ(soundRegistryCount(), 5);
  auto* d = dynamic_cast<CatalogueSound*>(FindSound("data\\sound\\d.wav"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->r2, 10000);
  EXPECT_FLOAT_EQ(d->pan, 1.0f);
  EXPECT_FLOAT_EQ(d->maxvolume, 0.9f);
  EXPECT_FLOAT_EQ(d->minvolume, 0.1f);
  EXPECT_FLOAT_EQ(d->maxfrq, 1.0f);  // 0 in the event and [main]
  EXPECT_FLOAT_EQ(d->minfrq, 1.0f);
  EXPECT_FLOAT_EQ(d->Volume, 0.9f);
  EXPECT_EQ(bufferVolume(d), ToDirectVolume(0.9f));
  // A file listed twice is loaded twice; the lookup finds the earlier section's copy.
  auto* a = dynamic_cast<CatalogueSound*>(FindSound("DATA\\SOUND\\A.WAV"));
  EXPECT_EQ(a, soundRegistryAt(0));
  EXPECT_EQ(a->r2, 1000000);
  auto* odd = dynamic_cast<CatalogueSound*>(soundRegistryAt(3));
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->r2, 49);  // -7.9 truncates to -7
  EXPECT_FLOAT_EQ(odd->maxfrq, 2.0f);
  EXPECT_FLOAT_EQ(odd->minfrq, 0.0f);  // empty: [main]'s 0, and maxfrq is not 0
  EXPECT_FLOAT_EQ(odd->pan, 0.5f);     // from [main]
  auto* huge = dynamic_cast<CatalogueSound*>(soundRegistryAt(4));
  EXPECT_EQ(huge->r2, INT32_MAX);  // saturated, not wrapped
  EXPECT_EQ(ReadSoundParams(d, INI, "MAIN"), nullptr);
  EXPECT_EQ(ReadSoundParams(nullptr, INI, "single"), nullptr);
}

// A catalogue far bigger than any the game ships (a line of megabytes) is refused whole, at once,
// and told as a damaged file: no lookup walks it, and the effects stay silent.
TEST_F(Catalogue, ACatalogueBeyondTheSizeLimitIsRefusedAndTold) {
  writeText(root / "data/sound/sound.ini",
            "[gap]\nname0=data\\sound\\a.wav\njunk=" + std::string(3 << 20, 'x') + "\n");
  startSound();
  resetDataFaults();
  headless->clearMessageBoxes();
  LoadSoundCatalogue(INI);
  EXPECT_EQ(soundRegistryCount(), 0);
  ASSERT_EQ(headless->messageBoxes().size(), 1u);
  EXPECT_NE(headless->messageBoxes()[0].text.find("sound.ini"), std::string::npos);
}

TEST_F(Catalogue, GroupsListNamesUpToTheFirstGap) {
  startSound();
  SoundGroup* gap = LoadSoundGroup(INI, "gap");
  ASSERT_NE(gap, nullptr);
  EXPECT_EQ(gap->count, 2);
  EXPECT_STREQ(gap->names[1].c_str(), "data\\sound\\b.wav");
  EXPECT_EQ(LoadSoundGroup(INI, "empty"), nullptr);  // name0 missing
  EXPECT_EQ(LoadSoundGroup(INI, "nosuch"), nullptr);
  SoundGroup* single = LoadSoundGroup(INI, "single");
  EXPECT_EQ(single->next, gap);  // newest first
  EXPECT_EQ(PlaySoundGroup(nullptr, 0, 0, 0, 0), nullptr);
  ShutdownSound();
  EXPECT_EQ(LoadSoundGroup(INI, "gap"), nullptr);  // no list without sound
}

TEST_F(Catalogue, PickGeneratorAdvancesOnlyForGroupsOfTwoOrMore) {
  startSound();
  LoadSoundCatalogue(INI);
  SoundGroup* single = LoadSoundGroup(INI, "single");
  SoundGroup* gap = LoadSoundGroup(INI, "gap");
  for (int i = 0; i < 3; ++i) ASSERT_NE(single->Play(5, 5, 5, 5), nullptr);
  EXPECT_EQ(soundPickState(), PICK_SEED);
  // The expected sequence of picks from the seed, computed independently.
  uint32_t state = PICK_SEED;
  for (int i = 0; i < 20; ++i) {
    state = state * 214013u + 2531011u;
    uint32_t index = (((state >> 16) & 0x7FFF) * 2u) >> 15;
    Sound* played = gap->Play(5, 5, 5, 5);
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->Name.equalsNoCase(index ? "data\\sound\\b.wav" : "data\\sound\\a.wav"))
        << i;
    EXPECT_EQ(soundPickState(), state);
  }
  // It advances even when nothing can play.
  SetModeVolume(0.005f, SoundMode::Effects);
  gap->Play(5, 5, 5, 5);
  EXPECT_EQ(soundPickState(), state * 214013u + 2531011u);
}

TEST_F(Catalogue, QuietEffectsCreateNoCopyAndMusicIsUnaffected) {
  writeText(root / "data/sound/music.ini",
            "[main]\ngame=data\\sound\\g.ogg\nmenu=data\\sound\\none.ogg\n");
  ASSERT_TRUE(encodeOgg((root / "data/sound/g.ogg").string(), tone(330, 0.5, 8000), 2, 44100));
  startSound();
  LoadSoundCatalogue(INI);
  SetModeVolume(0.005f, SoundMode::Effects);
  int before = soundRegistryCount();
  EXPECT_EQ(PlaySoundAt(5, 5, "data\\sound\\d.wav", 5, 5), nullptr);
  EXPECT_EQ(soundRegistryCount(), before);
  ASSERT_NE(musicCatalogue(), nullptr);
  EXPECT_TRUE(musicCatalogue()->menu.empty());  // the file is missing: the menus stay silent
  PlayCatalogueMusic(MusicTrack::Menu);
  EXPECT_EQ(musicCurrent(), nullptr);
  PlayCatalogueMusic(MusicTrack::Game);
  ASSERT_NE(musicCurrent(), nullptr);
  EXPECT_TRUE(musicCurrent()->IsPlaying());
  EXPECT_TRUE(musicCurrent()->bLoop);
}

TEST_F(Catalogue, DistanceSetsLevelAndPan) {
  startSound();
  LoadSoundCatalogue(INI);
  const char* d = "data\\sound\\d.wav";  // r = 100, pan 1, volume 0.1 .. 0.9
  struct Case {
    int x, y, x2, y2;
    bool plays;
    float volume, pan;
  };
  const Case cases[] = {
      {0, 0, 60, 0, true, 0.1f + 0.8f * 0.64f, 0.36f},   // d = 6400, second point right
      {60, 0, 0, 0, true, 0.1f + 0.8f * 0.64f, -0.36f},  // second point left
      {0, 60, 0, 0, true, 0.1f + 0.8f * 0.64f, 0.0f},    // straight below: centred
      {400, 100, 400, 100, true, 0.9f, 0.0f},            // same point: full and centred
      {0, 0, 100, 0, false, 0, 0},                       // on the radius: silent
      {0, 0, 80, 61, false, 0, 0},
      {INT32_MIN, 0, INT32_MAX, 0, false, 0, 0},  // no overflow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.x2 << "," << c.y2);
    int before = soundRegistryCount();
    Sound* played = PlaySoundAt(c.x, c.y, d, c.x2, c.y2);
    EXPECT_EQ(played != nullptr, c.plays);
    if (!played) {
      EXPECT_EQ(soundRegistryCount(), before);
      continue;
    }
    EXPECT_TRUE(played->bTemporary);
    EXPECT_TRUE(played->IsPlaying());
    EXPECT_NEAR(played->Volume, c.volume, 1e-6);
    EXPECT_NEAR(played->Pan, c.pan, 1e-6);
    EXPECT_EQ(bufferVolume(played), ToDirectVolume(played->Volume));
  }
  EXPECT_EQ(PlaySoundAt(0, 0, "data\\sound\\unknown.wav", 0, 0), nullptr);
  Sound* plain = CreateSound("data\\sound\\plain.wav",
                             SoundMode::Effects);  // registered, but not from the catalogue
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(PlaySoundAt(0, 0, "data\\sound\\plain.wav", 0, 0), nullptr);
}

TEST_F(Catalogue, CopiesShareTheSamplesAndTheirPanStartsAtZero) {
  startSound();
  LoadSoundCatalogue(INI);
  auto* d = dynamic_cast<CatalogueSound*>(FindSound("data\\sound\\d.wav"));
  d->Pan = 0.7f;
  CatalogueSound* copy = d->Duplicate();
  EXPECT_FLOAT_EQ(copy->Pan, 0.0f);
  EXPECT_EQ(copy->r2, d->r2);
  EXPECT_FLOAT_EQ(copy->maxvolume, d->maxvolume);
  EXPECT_TRUE(copy->lpDSBuffer);
  int voices = mixerVoiceCount();
  DestroySound(copy);
  EXPECT_EQ(mixerVoiceCount(), voices - 1);
}

TEST_F(Catalogue, ALoudnessRefusedOnEveryPlayIsLoggedOnceWithItsCount) {
  writeText(root / "data/sound/loud.ini",
            "[loud]\nname0=data\\sound\\a.wav\nmaxvolume=3\nr=1000\n");
  startSound();
  LoadSoundCatalogue("data\\sound\\loud.ini");
  SoundGroup* loud = LoadSoundGroup("data\\sound\\loud.ini", "loud");
  ASSERT_NE(loud, nullptr);
  for (int n = 0; n < 1000; ++n) {
    PlaySoundGroup(loud, 10, 10, 10, 10);
    soundUpdatePass();
  }
  const std::string log = gerrLog();
  const auto lines = std::count(log.begin(), log.end(), '\n');
  EXPECT_GE(lines, 4);   // the header pair, the record, its count
  EXPECT_LE(lines, 10);  // not one line per play
  EXPECT_NE(log.find("times more)"), std::string::npos) << log;
}
