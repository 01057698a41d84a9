// SPDX-License-Identifier: MIT
// Steady frames touch no heap: on every screen, once it has settled, the frame loop (input, update
// steps, drawing, presenting) runs without one allocation on the game's thread. Every allocation
// of this test program is counted while `counting` is set: operator new, and malloc, calloc and
// realloc as well where no sanitizer owns them.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "game/game_screen.h"
#include "support/game_harness.h"

#if defined(__SANITIZE_ADDRESS__)
#define PLOKS_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLOKS_COUNT_MALLOC 0
#endif
#endif
#ifndef PLOKS_COUNT_MALLOC
#define PLOKS_COUNT_MALLOC 1
#endif

namespace {
// Only the thread that runs the frames counts: the sound thread mixes on its own.
thread_local bool counting = false;
long allocations = 0;
size_t firstSizes[8] = {};
// Out of line so a debugger can stop at each counted allocation.
[[gnu::noinline]] void countAllocation(size_t size) {
  if (allocations < 8) firstSizes[allocations] = size;
  ++allocations;
}
// Out of line too: inlined into a caller of new, a free would look mismatched to the compiler,
// though this operator new takes its memory from malloc.
[[gnu::noinline]] void releaseAllocation(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  if (counting && !PLOKS_COUNT_MALLOC) countAllocation(size);  // else malloc counts it
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
void operator delete(void* p) noexcept { releaseAllocation(p); }
void operator delete(void* p, std::size_t) noexcept { releaseAllocation(p); }

#if PLOKS_COUNT_MALLOC
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* malloc(size_t size) {
  if (counting) {
    counting = false;  // operator new lands here too: count it once
    countAllocation(size);
    counting = true;
  }
  return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
  if (counting) countAllocation(n * size);
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
  if (counting) countAllocation(size);
  return __libc_realloc(p, size);
}
}
#endif

namespace {

class FrameAllocation : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    useBuiltGameData();
    put("profiles.ini", "[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n");
    put("data/profiles/.keep", "");
  }

  // The allocations of `steps` frames after `warmUp` uncounted ones.
  long allocationsOver(int steps, int warmUp = 100) {
    run(warmUp);
    allocations = 0;
    counting = true;
    run(steps);
    counting = false;
    return allocations;
  }
  // Steps with the sound output taking its samples as a device would (20 ms a step), so sounds
  // end and their copies are dropped as in play.
  void run(int steps) {
    static int16_t samples[2 * AUDIO_RATE / 50];
    const uint64_t target = stepsSinceStart() + static_cast<uint64_t>(steps);
    while (stepsSinceStart() < target) {
      const uint64_t before = stepsSinceStart();
      if (!runSteps(1)) return;
      for (uint64_t s = before; s < stepsSinceStart(); ++s)
        fake().pullAudio(samples, AUDIO_RATE / 50);
    }
  }
  std::string sizes() const {
    std::string text;
    for (long i = 0; i < allocations && i < 8; ++i) text += std::to_string(firstSizes[i]) + " ";
    return text;
  }

  // Steps until the level's intro is up (it is a screen of its own too).
  void toTheIntro() {
    for (int s = 0; s < 100 && currentMenuName() != "readyintro"; ++s) runSteps(1);
    ASSERT_EQ(currentMenuName(), "readyintro");
  }
};

TEST_F(FrameAllocation, EveryScreenAtRestRunsItsFramesWithoutAllocating) {
  ASSERT_TRUE(startGame());
  struct Screen {
    const char* name;
    std::function<void()> open;
  };
  auto dialog = [](const char* name) { return [name] { menuManager().openDialog(name); }; };
  auto menu = [](const char* name) { return [name] { menuManager().showMenu(name, true); }; };
  const Screen screens[] = {
      {"logo", [] {}},
      {"mainmenu", menu("mainmenu")},
      {"options", dialog("options")},
      {"highscores", dialog("highscores")},
      {"helpmenu", dialog("helpmenu")},
      {"profilemenu", dialog("profilemenu")},
      {"editname", dialog("editname")},
      {"questmap", menu("questmap")},
  };
  for (const Screen& screen : screens) {
    screen.open();
    ASSERT_EQ(currentMenuName(), screen.name);
    EXPECT_EQ(allocationsOver(150), 0) << screen.name << ": sizes " << sizes();
    menuManager().showMenu("mainmenu", true);
  }
}

TEST_F(FrameAllocation, EveryModeIntroBoardAndPauseMenuRunWithoutAllocating) {
  ASSERT_TRUE(startGame());
  for (BoardMode mode : {MODE_QUEST, MODE_PUZZLE, MODE_ACTION, MODE_CUBE}) {
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
    startMode(mode);
    toTheIntro();
    EXPECT_EQ(allocationsOver(60, 10), 0) << "intro: sizes " << sizes();
    menuManager().currentMenu()->closeDialog();
    ASSERT_EQ(currentMenuName(), "game");
    EXPECT_EQ(allocationsOver(150), 0) << "board at rest: sizes " << sizes();

    // A few moves, then the board comes to rest again.
    GameScreen* g = gameScreen();
    ASSERT_NE(g, nullptr);
    g->board.timeLeft = g->board.timeTotal = 1 << 30;  // no time-up screen on the way
    for (int n = 0; n < 3 && currentMenuName() == "game"; ++n) {
      const int m = g->board.findMove();
      if (m == 0) break;
      fake().injectClick(g->board.centreX(m / 1000), g->board.centreY(m / 1000));
      fake().injectClick(g->board.centreX(m % 1000), g->board.centreY(m % 1000));
      run(80);
    }
    if (currentMenuName() == "game") {
      EXPECT_EQ(allocationsOver(150, 200), 0) << "board at rest after moves: sizes " << sizes();
    }

    menuManager().openDialog("resumemenu");
    EXPECT_EQ(allocationsOver(100), 0) << "pause menu: sizes " << sizes();
    menuManager().showMenu("mainmenu", true);
    runSteps(50);
  }
}

}  // namespace
