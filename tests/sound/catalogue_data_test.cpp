// SPDX-License-Identifier: MIT
// The shipped sound and music catalogues, as the build generates them: every event the game
// plays has a group, every listed file decodes, and both music tracks stream and change.
#include "sound_fixture.h"
#include "support/shipped_game.h"

using namespace soundtest;

namespace {

const char* const EVENTS[] = {"toggle",
                              "click",
                              "options",
                              "dialog",
                              "level_complete",
                              "levcomppop2",
                              "scoretick",
                              "level_complete_puzzle",
                              "select_plok",
                              "row",
                              "row3",
                              "row4",
                              "row5",
                              "swap",
                              "swapback",
                              "help",
                              "bad",
                              "badremove",
                              "block",
                              "fall",
                              "magic",
                              "raduga",
                              "teleport",
                              "done",
                              "warning",
                              "start",
                              "bonus_score",
                              "bonus_wand",
                              "timeup",
                              "bonuslife",
                              "diamond_bonus",
                              "combo1",
                              "combo2",
                              "combo3",
                              "combo4",
                              "new_episode",
                              "new_frame_present",
                              "intropop1",
                              "intropop2",
                              "flycell",
                              "collectgem",
                              "line4",
                              "line5"};

}  // namespace

class ShippedCatalogue : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    std::filesystem::path game = shippedGameData();
    bool generated = false;  // the INI files are copied in every build, the sounds only with assets
    if (std::filesystem::is_directory(game / "data/sound"))
      for (const auto& entry : std::filesystem::directory_iterator(game / "data/sound"))
        generated = generated || entry.path().extension() == ".wav";
    if (!generated) GTEST_SKIP() << "the game's sounds are not generated in this build";
    paths::setRoots(root, game);  // the game's data read-only beneath a scratch folder
  }
};

TEST_F(ShippedCatalogue, EveryEventPlaysAndBothTracksStream) {
  startSound();
  LoadSoundCatalogue("DATA\\SOUND\\sound.ini");
  EXPECT_TRUE(headless->messageBoxes().empty());
  for (int i = 0; i < soundRegistryCount(); ++i) {
    Sound* s = soundRegistryAt(i);
    SCOPED_TRACE(s->FileName.c_str());
    EXPECT_TRUE(s->lpDSBuffer);
    EXPECT_EQ(s->fsnd, nullptr);  // effects are short enough to be held whole
  }
  for (const char* event : EVENTS) {
    SCOPED_TRACE(event);
    SoundGroup* group = LoadSoundGroup("data\\sound\\sound.ini", event);
    ASSERT_NE(group, nullptr);
    Sound* played = group->Play(400, 100, 400, 100);
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->IsPlaying());
  }
  // The board's one positional event reaches across the whole screen.
  SoundGroup* select = LoadSoundGroup("data\\sound\\sound.ini", "select_plok");
  EXPECT_NE(select->Play(420, 100, 0 + 24, 100), nullptr);
  EXPECT_NE(select->Play(420, 100, 799, 100), nullptr);
  const char* birth = iniGetString("data\\sound\\sound.ini", "birth", "name0");
  ASSERT_NE(*birth, '\0');
  Sound* birthSound = CreateSound(birth, SoundMode::Effects);
  EXPECT_TRUE(birthSound && birthSound->lpDSBuffer);

  MusicCatalogue* music = musicCatalogue();
  ASSERT_NE(music, nullptr);
  ASSERT_FALSE(music->menu.empty());
  ASSERT_FALSE(music->game.empty());
  std::vector<int16_t> out;
  PlayCatalogueMusic(MusicTrack::Menu);
  Sound* menu = musicCurrent();
  ASSERT_TRUE(menu && menu->fsnd);
  for (int i = 0; i < 40; ++i) tick(out);
  PlayCatalogueMusic(MusicTrack::Game);
  for (int i = 0; i < 40; ++i) tick(out);
  Sound* game = musicCurrent();
  ASSERT_TRUE(game && game->fsnd);
  EXPECT_NE(game, menu);
  EXPECT_TRUE(game->IsPlaying());
  EXPECT_FALSE(menu->IsPlaying());
  // The last second is the game track alone, at full level: it is not silent.
  size_t end = out.size() / 2;
  EXPECT_GT(channelRms(out, end - 44100, end, 0), 100.0);
  EXPECT_TRUE(headless->messageBoxes().empty());
}
