// SPDX-License-Identifier: MIT
// A long random soak of the whole game on the headless platform: random input of every kind the
// platform delivers (clicks and drags anywhere, on the current menu's controls and on the board's
// cells, key presses, typed characters of every byte, focus lost and won, minimising, full-screen
// toggles, the window closed and the game started again) on every screen the input reaches, with
// the board's invariants (support/board_invariants.h) and the game screen's counters checked after
// every single step. Each run is reproducible from its seed, which every failure prints.
//
// The run in ./test is short. A long one takes its length and seed from the environment:
//   PLOKS_SOAK_HOURS=24 PLOKS_SOAK_SEED=7 tests/app/app_tests --gtest_filter='Soak.*'
// (from build-asan/ for AddressSanitizer and UndefinedBehaviorSanitizer). The length counts the
// game time played, 20 ms a step; the time the window spent minimised or in the background
// passes on the fake clock besides, and the report gives both.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/code_words.h"
#include "game/game_screen.h"
#include "support/board_invariants.h"
#include "support/game_harness.h"

namespace {

double envNumber(const char* name, double fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  return end != text ? value : fallback;
}

// The short run of ./test: an hour of game time, a quarter of it under the sanitizers (which
// play some 250 steps a second on a busy machine), so that either stays within minutes.
#if defined(__SANITIZE_ADDRESS__)
constexpr double DEFAULT_HOURS = 0.25;
#else
constexpr double DEFAULT_HOURS = 1.0;
#endif
constexpr uint64_t DEFAULT_SEED = 20261217;

constexpr uint32_t KEYS[] = {VK_TAB,   VK_RETURN,  VK_ESCAPE, VK_SPACE,  VK_LEFT,   VK_RIGHT,
                             VK_UP,    VK_DOWN,    VK_BACK,   VK_DELETE, VK_HOME,   VK_END,
                             VK_PRIOR, VK_NEXT,    VK_PAUSE,  VK_F1,     VK_INSERT, VK_OTHER,
                             VK_SHIFT, VK_CONTROL, VK_MENU};

class Soak : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    useBuiltGameData();
    put("data/profiles/.keep", "");
    seed = static_cast<uint64_t>(envNumber("PLOKS_SOAK_SEED", DEFAULT_SEED));
    hours = envNumber("PLOKS_SOAK_HOURS", DEFAULT_HOURS);
    random.seed(seed);
    fake().setTickCount(static_cast<uint32_t>(seed));  // the game's own random generator too
    // A window in the background or minimised comes back after a while away.
    fake().setIdleHook([this](HeadlessPlatform& p, int) {
      const int64_t away = 1000 * (1 + below(below(50) == 0 ? 600 : 60));
      p.advanceClock(away);
      awayMs += away;
      p.injectRestore();
      p.injectActivate(true);
    });
  }

  int below(int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

  void note(std::string event) {
    recent.push_back(std::move(event));
    if (recent.size() > 40) recent.pop_front();
  }
  std::string history() const {
    std::string text;
    for (const std::string& event : recent) text += "  " + event + "\n";
    return text;
  }

  // A point on the current menu: the centre of a control that takes input, now and then a
  // little off it.
  bool controlPoint(int& x, int& y) {
    Menu* menu = currentMenu();
    if (!menu) return false;
    std::vector<Control*> targets;
    for (Control* c = menu->firstChild; c; c = c->next)
      if (c->isTabTarget()) targets.push_back(c);
    if (targets.empty()) return false;
    const Control* c = targets[static_cast<size_t>(below(static_cast<int>(targets.size())))];
    x = c->x + c->width / 2 + (chance(20) ? below(21) - 10 : 0);
    y = c->y + c->height / 2 + (chance(20) ? below(21) - 10 : 0);
    return true;
  }

  // The centre of a random cell when the board is on screen.
  bool cellPoint(int& cell, int& x, int& y) {
    GameScreen* g = currentMenuName() == "game" ? gameScreen() : nullptr;
    if (!g || g->board.count <= 0) return false;
    cell = below(g->board.count);
    x = g->board.centreX(cell);
    y = g->board.centreY(cell);
    return true;
  }

  void anyPoint(int& x, int& y) {
    x = below(860) - 30;
    y = below(660) - 30;
  }

  // One random input of any kind the platform delivers.
  void randomInput() {
    int x = 0, y = 0, cell = 0;
    const int roll = below(1000);
    if (roll < 300) {
      if (!controlPoint(x, y)) anyPoint(x, y);
      fake().injectClick(x, y, chance(5));
      note("click " + std::to_string(x) + "," + std::to_string(y) + " on " + currentMenuName());
    } else if (roll < 450) {
      if (!cellPoint(cell, x, y)) return randomInput();
      fake().injectClick(x, y);
      note("click cell " + std::to_string(cell));
    } else if (roll < 550) {
      if (!cellPoint(cell, x, y)) return randomInput();
      static constexpr int DX[] = {CELL_SIZE, -CELL_SIZE, 0, 0};
      static constexpr int DY[] = {0, 0, CELL_SIZE, -CELL_SIZE};
      const int d = below(4);
      fake().injectDrag(x, y, x + DX[d], y + DY[d], 1 + below(6));
      note("drag from cell " + std::to_string(cell) + " direction " + std::to_string(d));
    } else if (roll < 600) {
      int x1 = 0, y1 = 0;
      anyPoint(x, y);
      anyPoint(x1, y1);
      fake().injectDrag(x, y, x1, y1, 1 + below(8));
      note("drag " + std::to_string(x) + "," + std::to_string(y) + " to " + std::to_string(x1) +
           "," + std::to_string(y1));
    } else if (roll < 650) {
      anyPoint(x, y);
      if (chance(50)) fake().injectMouseDown(x, y, chance(20));
      else fake().injectMouseUp(x, y, chance(20));
      note("half a click at " + std::to_string(x) + "," + std::to_string(y));
    } else if (roll < 700) {
      anyPoint(x, y);
      fake().injectMouseMove(x, y);
      note("move " + std::to_string(x) + "," + std::to_string(y));
    } else if (roll < 820) {
      const uint32_t key = chance(10) ? static_cast<uint32_t>(below(256))
                                      : KEYS[below(static_cast<int>(std::size(KEYS)))];
      if (chance(10)) fake().injectShiftKey(key);
      else if (chance(10)) fake().injectKeyDown(key);  // held: its key-up never comes
      else fake().injectKey(key);
      note("key " + std::to_string(key));
    } else if (roll < 920) {
      const int n = 1 + below(chance(10) ? 12 : 2);
      std::string text;
      for (int i = 0; i < n; ++i)
        text += static_cast<char>(chance(40) ? 128 + below(128) : 1 + below(127));
      fake().injectText(text);
      note("typed " + std::to_string(n) + " bytes, the first " +
           std::to_string(static_cast<uint8_t>(text[0])));
    } else if (roll < 940) {
      const auto words = codeWords();
      const char* word = words[static_cast<size_t>(below(static_cast<int>(words.size())))].word;
      fake().injectText(word);
      note(std::string("typed ") + word);
    } else if (roll < 960) {
      fake().injectActivate(false);
      note("focus lost");
    } else if (roll < 975) {
      fake().injectMinimise();
      note("minimised");
    } else if (roll < 995) {
      fake().injectAltEnter();
      note("full screen toggled");
    } else {
      fake().injectClose();
      note("window closed");
    }
  }

  // The board and the game screen's counters, after a step.
  std::string gameFault() {
    if (!currentMenu()) return "no current menu";
    GameScreen* g = gameScreen();
    if (!g) return {};
    if (std::string fault = boardFault(g->board); !fault.empty()) return "board: " + fault;
    if (g->score < 0) return "negative score";
    if (g->lives < 0 || g->wands < 0) return "negative lives or wands";
    // Above the quest's last level is a won quest, and the endless modes count on for ever.
    if (g->levelNumber < 1) return "level number below 1";
    return {};
  }

  uint64_t seed = DEFAULT_SEED;
  double hours = DEFAULT_HOURS;
  std::mt19937_64 random;
  std::deque<std::string> recent;
  int64_t awayMs = 0;
};

TEST_F(Soak, RandomInputOnEveryScreenKeepsTheGameWhole) {
  const auto wallStart = std::chrono::steady_clock::now();
  const int64_t gameMs = static_cast<int64_t>(hours * 3600.0 * 1000.0);
  const int64_t clockStart = fake().clockMs();
  std::printf("soak: seed %llu, %.2f hours of game time\n", static_cast<unsigned long long>(seed),
              hours);
  ASSERT_TRUE(startGame());
  uint64_t steps = 0, inputs = 0;
  int starts = 1;
  std::map<std::string, uint64_t> checksPerScreen;  // checks made on each screen
  auto report = [&](const char* what) {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf(
        "soak %s: seed %llu: %.2f hours of game time (%.2f played in %llu steps, %.2f "
        "away) in %.0f s of wall time; %llu inputs, %d starts\n",
        what, static_cast<unsigned long long>(seed),
        static_cast<double>(fake().clockMs() - clockStart) / 3600000.0,
        static_cast<double>(steps) * 20.0 / 3600000.0, static_cast<unsigned long long>(steps),
        static_cast<double>(awayMs) / 3600000.0, wall, static_cast<unsigned long long>(inputs),
        starts);
    std::fflush(stdout);
  };
  int64_t nextReport = 600000;
  while (static_cast<int64_t>(steps) * 20 < gameMs) {
    if (static_cast<int64_t>(steps) * 20 >= nextReport) {
      report("so far");
      nextReport += 600000;
    }
    randomInput();
    ++inputs;
    const int wait = chance(2) ? 500 + below(3000) : chance(20) ? 20 + below(200) : 1 + below(8);
    for (int s = 0; s < wait; ++s) {
      const uint64_t before = stepsSinceStart();
      const bool running = runSteps(1);
      steps += stepsSinceStart() - before;
      if (!running) {
        // Closed or quit: the player starts the game again.
        note("the game ended; started again");
        ASSERT_TRUE(startGame()) << "seed " << seed;
        ++starts;
        break;
      }
      ++checksPerScreen[currentMenuName()];
      const std::string fault = gameFault();
      ASSERT_TRUE(fault.empty()) << fault << "\nseed " << seed << ", input " << inputs << ", step "
                                 << steps << "; the last inputs:\n"
                                 << history();
    }
    ASSERT_EQ(fake().stallCount(), 0) << "the game waited for ever; seed " << seed << "\n"
                                      << history();
    ASSERT_EQ(fake().bandBreaks(), 0)
        << "a frame changed outside its changed rows; seed " << seed << "\n"
        << history();
    ASSERT_TRUE(fake().messageBoxes().empty())
        << fake().messageBoxes().front().caption << ": " << fake().messageBoxes().front().text
        << "\nseed " << seed << "\n"
        << history();
  }
  endGame();

  report("done");
  // A check may cover several steps: a screen at rest runs its steps in strides.
  uint64_t checks = 0;
  for (const auto& [screen, count] : checksPerScreen) {
    std::printf("soak:   %-16s %llu checks\n", screen.c_str(),
                static_cast<unsigned long long>(count));
    checks += count;
  }
  // A soak that never reached the board would check none of its invariants.
  EXPECT_GT(checksPerScreen["game"], checks / 10) << "seed " << seed;
}

}  // namespace
