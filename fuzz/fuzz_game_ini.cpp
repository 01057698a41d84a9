// game.ini made of arbitrary bytes: the game starts with it (window place and size, full screen,
// cursor choice, volumes, window name, the high-score table), plays its sound, switches full
// screen there and back, is minimised and restored, and writes its settings back at the end. A
// second start from the file written must come up with the same settings and scores.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_game.h"

namespace {

struct Settings {
  bool fullScreen = false;
  bool systemCursor = false;
  int color32 = 0;
  std::array<HighScoreEntry, HIGH_SCORE_COUNT> scores;
};

Settings current() { return {bFullScreen, bNOTCustom, Color32, HighScores}; }

bool same(const Settings& a, const Settings& b) {
  if (a.fullScreen != b.fullScreen || a.systemCursor != b.systemCursor || a.color32 != b.color32)
    return false;
  for (size_t i = 0; i < a.scores.size(); ++i)
    if (a.scores[i].score != b.scores[i].score ||
        std::strcmp(a.scores[i].name.c_str(), b.scores[i].name.c_str()) != 0)
      return false;
  return true;
}

// Starts the game, plays a little with every window message the settings touch, ends it.
// False when the game did not start.
bool playOnce(HeadlessPlatform& fake, Settings& atEnd) {
  if (!startGame()) return false;
  fuzz_game::run(fake, 5);
  fake.injectAltEnter();
  fuzz_game::run(fake, 2);
  fake.injectMinimise();
  fake.injectRestore();
  fake.injectAltEnter();
  fuzz_game::run(fake, 2);
  std::array<int16_t, 2 * 512> audio{};
  fake.pullAudio(audio.data(), 512);
  atEnd = current();
  endGame();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_game::emptyFolder("game_ini");
  HeadlessPlatform& fake = fuzz_game::freshPlatform();
  if (!fuzz_game::put(GAME_INI, {data, size})) return 0;
  Settings first;
  if (!playOnce(fake, first)) return 0;

  // The file as written back, read by the next start.
  fuzz_game::freshPlatform();
  if (!startGame()) std::abort();
  const Settings again = current();
  endGame();
  if (!same(first, again)) std::abort();
  return 0;
}
