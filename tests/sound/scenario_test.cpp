// SPDX-License-Identifier: MIT
// A whole scene through the real catalogue code: the menu music fades in, changes to the game
// track, stops; a positional event and a two-name group play. The mixer is pulled on a fake
// 50 ms clock with an update pass after each period; the output is written to sounddemo.wav and
// levels, pan and fades are measured from the samples.
#include <cstdio>

#include "sound_fixture.h"

using namespace soundtest;

namespace {

constexpr int PERIOD_FRAMES = MIX_RATE * PERIOD_UPDATE / 1000;  // 2205

// Amplitude of the `hz` component of one channel over [begin, end) frames: a Hann-windowed
// Goertzel filter, so a neighbouring tone barely leaks in.
double toneAmplitude(const std::vector<int16_t>& out, size_t begin, size_t end, int channel,
                     double hz) {
  double coefficient = 2 * std::cos(2 * M_PI * hz / MIX_RATE);
  double s1 = 0, s2 = 0, weights = 0;
  double n = double(end - begin);
  for (size_t i = begin; i < end; ++i) {
    double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i - begin) / n);
    weights += w;
    double s = w * out[i * 2 + static_cast<size_t>(channel)] + coefficient * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  return 2 * std::sqrt(std::max(power, 0.0)) / weights;
}

void writeStereoWav(const std::filesystem::path& path, const std::vector<int16_t>& out) {
  writeFile(path, wavBytes({.data = pcmBytes(out)}));
}

}  // namespace

class Scenario : public SoundFixture {};

TEST_F(Scenario, MusicChangeAndEffectsMeasuredFromTheMix) {
  const double MUSIC_AMPLITUDE = 12000, EFFECT_AMPLITUDE = 16000;
  writeText(root / "data/sound/sound.ini",
            "[main]\npan=1\nmaxvolume=1\nminvolume=0.2\nmaxfrq=0\nminfrq=0\nr=500\n"
            "[select_plok]\nname0=data\\sound\\select.wav\n"
            "[click]\nname0=data\\sound\\click_a.wav\nname1=data\\sound\\click_b.wav\n"
            "maxvolume=0.5\n");
  writeText(root / "data/sound/music.ini",
            "[main]\nmenu=data\\music\\menu.ogg\ngame=data\\music\\game.ogg\n");
  writeWav("data/sound/select.wav", {.data = pcmBytes(tone(1000, 0.3, EFFECT_AMPLITUDE))});
  // The two clicks are in other formats: 8-bit at 22050 Hz and 16-bit mono at 11025 Hz.
  std::vector<uint8_t> eight;
  for (int16_t v : tone(500, 0.2, EFFECT_AMPLITUDE, 1, 22050))
    eight.push_back(static_cast<uint8_t>((v >> 8) + 128));
  writeWav("data/sound/click_a.wav", {.channels = 1, .bits = 8, .rate = 22050, .data = eight});
  writeWav(
      "data/sound/click_b.wav",
      {.channels = 1, .rate = 11025, .data = pcmBytes(tone(500, 0.2, EFFECT_AMPLITUDE, 1, 11025))});
  std::filesystem::create_directories(root / "data/music");
  ASSERT_TRUE(
      encodeOgg((root / "data/music/menu.ogg").string(), tone(220, 4, MUSIC_AMPLITUDE), 2, 44100));
  ASSERT_TRUE(
      encodeOgg((root / "data/music/game.ogg").string(), tone(330, 4, MUSIC_AMPLITUDE), 2, 44100));

  startSound();
  LoadSoundCatalogue("DATA\\SOUND\\sound.ini");
  SoundGroup* select = LoadSoundGroup("data\\sound\\sound.ini", "select_plok");
  SoundGroup* click = LoadSoundGroup("data\\sound\\sound.ini", "click");
  ASSERT_TRUE(select && click);

  std::vector<int16_t> out;
  const int TICKS = 170;  // 8.5 s
  uint32_t pickBefore = 0;
  for (int k = 0; k < TICKS; ++k) {
    if (k == 0) PlayCatalogueMusic(MusicTrack::Menu);
    if (k == 30) PlayCatalogueMusic(MusicTrack::Menu);  // asked again: no restart
    if (k == 60) PlayCatalogueMusic(MusicTrack::Game);  // 3 s: change of track
    if (k == 120) StopCatalogueMusic();                 // 6 s
    if (k == 150) {
      ASSERT_NE(PlaySoundGroup(select, 420, 100, 220, 100), nullptr);  // 7.5 s
    }
    if (k == 160) {
      pickBefore = soundPickState();
      ASSERT_NE(PlaySoundGroup(click, 10, 10, 10, 10), nullptr);  // 8 s
    }
    tick(out);
  }
  writeStereoWav(std::filesystem::absolute("sounddemo.wav"), out);
  auto window = [&](int k) {
    return std::pair<size_t, size_t>(size_t(k) * PERIOD_FRAMES, size_t(k + 1) * PERIOD_FRAMES);
  };
  auto amplitudeAt = [&](int k, double hz) {
    auto [b, e] = window(k);
    return toneAmplitude(out, b, e, 0, hz) / MUSIC_AMPLITUDE;
  };

  std::printf("fade in of the menu track (relative amplitude per 50 ms, measured / expected):\n");
  for (int k = 0; k < 21; ++k) {
    double expected = k < 19 ? gainOf(ToDirectVolume(0.05f * float(k + 1))) : 1.0;
    double measured = amplitudeAt(k, 220);
    std::printf("  %2d: %.4f / %.4f\n", k, measured, expected);
    EXPECT_NEAR(measured, expected, 0.03 * expected + 0.002) << "window " << k;
  }
  for (int k = 21; k < 60; ++k) EXPECT_NEAR(amplitudeAt(k, 220), 1.0, 0.03) << k;

  std::printf("track change (menu 220 Hz / game 330 Hz):\n");
  int lastMenu = -1, firstGame = -1;
  for (int k = 60; k < 120; ++k) {
    double menu = amplitudeAt(k, 220), game = amplitudeAt(k, 330);
    if (k % 5 == 0 || (k >= 78 && k <= 82)) std::printf("  %3d: %.4f  %.4f\n", k, menu, game);
    if (menu > 0.01) lastMenu = k;
    if (game > 0.01 && firstGame < 0) firstGame = k;
    EXPECT_FALSE(menu > 0.01 && game > 0.01) << "both tracks sound in window " << k;
  }
  std::printf("  menu audible until window %d, game from window %d\n", lastMenu, firstGame);
  EXPECT_EQ(lastMenu, 79);  // one second of fade out
  EXPECT_EQ(firstGame, 80);
  EXPECT_NEAR(amplitudeAt(79, 220), gainOf(ToDirectVolume(0.05f)), 0.01);
  EXPECT_NEAR(amplitudeAt(99, 330), 1.0, 0.03);  // faded in by then
  for (int k = 100; k < 120; ++k) EXPECT_NEAR(amplitudeAt(k, 330), 1.0, 0.03) << k;

  // Stopped with a fade: silent from one second after the stop.
  auto [silentBegin, silentEnd] = std::pair<size_t, size_t>(window(140).first, window(150).first);
  EXPECT_EQ(channelRms(out, silentBegin, silentEnd, 0), 0.0);
  EXPECT_EQ(channelRms(out, silentBegin, silentEnd, 1), 0.0);

  // The positional event: 200 px to the left of the listener point, r = 500, pan factor 1:
  // d = 250000 - 40000, level 0.2 + 0.8 * 0.84, pan -0.16 (left).
  size_t eb = window(150).first + 100, ee = eb + PERIOD_FRAMES * 4;
  double left = toneAmplitude(out, eb, ee, 0, 1000) / EFFECT_AMPLITUDE;
  double right = toneAmplitude(out, eb, ee, 1, 1000) / EFFECT_AMPLITUDE;
  double level = gainOf(ToDirectVolume(0.2f + 0.8f * 0.84f));
  long ipan = -(10000 - DirectVolumeCurve(0.84f));
  double expectedRight = level * gainOf(ipan);
  std::printf("select_plok: left %.4f (expected %.4f), right %.4f (expected %.4f), pan %ld\n", left,
              level, right, expectedRight, ipan);
  EXPECT_NEAR(left, level, 0.01);
  EXPECT_NEAR(right, expectedRight, 0.01);

  // The click group: one pick, at maxvolume 0.5 (-512), resampled from its own rate.
  uint32_t state = pickBefore * 214013u + 2531011u;
  EXPECT_EQ(soundPickState(), state);
  size_t cb = window(160).first + 200, ce = cb + PERIOD_FRAMES * 2;
  double clickLevel = toneAmplitude(out, cb, ce, 0, 500) / EFFECT_AMPLITUDE;
  std::printf("click (%s): level %.4f (expected %.4f)\n",
              (((state >> 16) & 0x7FFF) * 2 >> 15) ? "16-bit 11025 Hz" : "8-bit 22050 Hz",
              clickLevel, gainOf(-512));
  EXPECT_NEAR(clickLevel, gainOf(-512), 0.02);
  EXPECT_NEAR(toneAmplitude(out, cb, ce, 1, 500) / EFFECT_AMPLITUDE, gainOf(-512), 0.02);
}
