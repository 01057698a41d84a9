// SPDX-License-Identifier: MIT
#include "app/runwin.h"

#include <vector>

#include "app/frame_rest.h"
#include "shell/app_state.h"
#include "shell/game_random.h"
#include "support/game_harness.h"

namespace {

// Start-up presents one frame after the display is made and one after each of the five preloading
// steps; the frame loop's first frame is the next one.
constexpr int START_FRAMES = 6;

class RunGame : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    headless = &fake();
    headless->setTickCount(123456);
    put("game.ini",
        "[main]\r\nx=-1\r\ny=1080\r\nxs=800\r\nys=600\r\nFullScreen=0\r\nColor32=1\r\n"
        "NOTCustom=1\r\nname=Ploks\r\nmusic=0.5\r\nsound=0.25\r\n[highscores]\r\n");
  }
  HeadlessPlatform* headless = nullptr;
};

TEST_F(RunGame, StartsCentredAndWritesTheSettingsBackAtExit) {
  put("profiles.ini", "[main]\r\ncurrent=1\r\n[users]\r\n1=Bob\r\n0=Ann\r\n");
  headless->setFrameHook([](HeadlessPlatform& p, int frame) {
    if (frame == 3) p.injectAltEnter();
    if (frame == 6) p.injectClose();
  });
  EXPECT_EQ(runGame(0, nullptr), 0);
  EXPECT_EQ(headless->windowTitle(), "Ploks");
  EXPECT_EQ(RandSeed, 123456u);
  EXPECT_TRUE(headless->isFullScreen());
  EXPECT_FALSE(headless->hasWindow());
  EXPECT_EQ(dwPosX, 560);
  EXPECT_EQ(dwPosY, 240);
  EXPECT_EQ(CurrentProfile, 1);
  EXPECT_STREQ(PlayerName.c_str(), "Bob");
  std::string ini = get("game.ini");
  EXPECT_EQ(ini.substr(0, ini.find("[highscores]")),
            "[main]\r\nNoSound=0\r\nWindowWidth=800\r\nWindowHeight=600\r\nMaximized=0\r\n"
            "x=-1\r\ny=1080\r\nxs=800\r\nys=600\r\nFullScreen=1\r\nColor32=1\r\n"
            "NOTCustom=1\r\nname=Ploks\r\nmusic=0.500000\r\nsound=0.250000\r\n");
  EXPECT_NE(ini.find("name0="), std::string::npos);
  EXPECT_NE(ini.find("score9=0\r\n"), std::string::npos);
}

// The display going away under the window closes the game as a closed window does, the settings
// written back included; the status and a line on stderr tell that the player did not choose to.
TEST_F(RunGame, ALostDisplayClosesAndSavesAsAClosedWindowWithStatus1) {
  headless->setFrameHook([](HeadlessPlatform& p, int frame) {
    if (frame == 3) p.injectAltEnter();
    if (frame == START_FRAMES + 2) p.injectDisplayLost();
    if (frame > START_FRAMES + 2) p.injectClose();  // never needed: the loss closes the game
  });
  ::testing::internal::CaptureStderr();
  const int status = runGame(0, nullptr);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("ploks: the display was lost; the game was saved\n"), std::string::npos)
      << err;
  EXPECT_FALSE(headless->hasWindow());
  EXPECT_EQ(headless->frameCount(), START_FRAMES + 2);
  EXPECT_NE(get("game.ini").find("FullScreen=1\r\n"), std::string::npos);
}

TEST_F(RunGame, WindowSizeAndMaximisingReturnAtTheNextStart) {
  // Three starts: the player resizes the window, then maximises it, then looks.
  struct Seen {
    int w = 0, h = 0;
    bool maximised = false;
  };
  auto start = [&](void (*act)(HeadlessPlatform&)) {
    Seen seen;
    const int first = headless->frameCount() + START_FRAMES + 1;
    headless->setFrameHook([&seen, act, first](HeadlessPlatform& p, int frame) {
      if (frame != first) return;
      p.clientSize(seen.w, seen.h);
      seen.maximised = p.isMaximised();
      act(p);
      p.injectClose();
    });
    EXPECT_EQ(runGame(0, nullptr), 0);
    return seen;
  };
  Seen seen = start([](HeadlessPlatform& p) { p.injectResize(1031, 677); });
  EXPECT_EQ(seen.w, 800);  // no size kept yet: the game's own
  EXPECT_NE(get("game.ini").find("WindowWidth=1031\r\nWindowHeight=677\r\nMaximized=0\r\n"),
            std::string::npos);
  seen = start([](HeadlessPlatform& p) { p.maximizeWindow(); });
  EXPECT_EQ(seen.w, 1031);
  EXPECT_EQ(seen.h, 677);
  EXPECT_FALSE(seen.maximised);
  EXPECT_NE(get("game.ini").find("WindowWidth=1031\r\nWindowHeight=677\r\nMaximized=1\r\n"),
            std::string::npos);
  seen = start([](HeadlessPlatform&) {});
  EXPECT_TRUE(seen.maximised);
  EXPECT_EQ(seen.w, 1920);
  EXPECT_EQ(headless->windowShape().width, 1031);  // what un-maximising gives back
}

// A hand-edited or damaged game.ini must not keep the game from starting: values out of their
// range are read as the shipped ones, and a stored window the display refuses gives way to the
// picture's own size. What is written back at the end is sane again.
TEST_F(RunGame, SettingsOutOfRangeOrRefusedStartAsOnAFirstStart) {
  const struct {
    const char* keys;   // [main] keys of the stored game.ini
    int largestWindow;  // the biggest window the display makes
    const char* writtenBack[4];
  } cases[] = {
      {"xs=100000\r\nys=-7\r\nWindowWidth=100000\r\nWindowHeight=100000\r\nColor32=77\r\n"
       "music=1e30\r\nsound=nan\r\n",
       1 << 30,
       {"WindowWidth=800\r\nWindowHeight=600\r\n", "Color32=1\r\n", "music=1.000000\r\n",
        "sound=0.000000\r\n"}},
      {"xs=800\r\nys=600\r\nWindowWidth=1900\r\nWindowHeight=1000\r\nMaximized=1\r\n"
       "music=-3\r\nsound=0.5\r\n",
       1024,
       {"WindowWidth=800\r\nWindowHeight=600\r\nMaximized=0\r\n", "music=0.000000\r\n",
        "sound=0.500000\r\n", "FullScreen=0\r\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    put("game.ini", std::string("[main]\r\nx=-1\r\ny=-1\r\nFullScreen=0\r\nname=Ploks\r\n") +
                        c.keys + "[highscores]\r\n");
    headless->setLargestWindow(c.largestWindow, c.largestWindow);
    int w = 0, h = 0;
    const int first = headless->frameCount() + START_FRAMES + 1;
    headless->setFrameHook([&](HeadlessPlatform& p, int frame) {
      if (frame != first) return;
      p.clientSize(w, h);
      p.injectClose();
    });
    EXPECT_EQ(runGame(0, nullptr), 0);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    const std::string ini = get("game.ini");
    for (const char* line : c.writtenBack)
      EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
  }
}

TEST_F(RunGame, GameCursorComesFromItsFileOrFallsBack) {
  // A 1 x 1 cursor file (8 bits per pixel, hot spot 0,0), then the same file cut short.
  std::string dib;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) dib.push_back(static_cast<char>(v >> (8 * i)));
  };
  u32(40);
  u32(1);
  u32(2);
  u32(1 | (8u << 16));
  for (int i = 0; i < 6; ++i) u32(0);
  for (int i = 0; i < 256; ++i) u32(0x00FF00);
  u32(0);  // pixel row (index 0)
  u32(0);  // mask row: opaque
  std::string file("\0\0\2\0\1\0\1\1\0\0\0\0\0\0", 14);
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>(dib.size() >> (8 * i)));
  file += std::string("\x16\0\0\0", 4) + dib;
  put("data/game.cur", file);
  LoadGameCursor();
  EXPECT_TRUE(headless->hasCustomCursor());
  EXPECT_EQ(headless->customCursor().argb.at(0), 0xFF00FF00u);
  put("data/game.cur", file.substr(0, file.size() - 3));
  LoadGameCursor();
  EXPECT_FALSE(headless->hasCustomCursor());
  EXPECT_FALSE(hasGameCursor());
}

TEST_F(RunGame, PresentsOncePerStepUntilThePictureRestsThenEveryStrideSteps) {
  // The logo holds still: one frame a step until REST_AFTER frames in a row showed nothing new,
  // then one every REST_STRIDE steps, with no frame (and no wake) in between.
  constexpr int FRAMES = 51;
  constexpr int STEPS =
      FrameRest::REST_AFTER + (FRAMES - FrameRest::REST_AFTER - 1) * FrameRest::REST_STRIDE;
  int64_t clockAtFrame = -1;
  uint64_t stepsAtFrame = 0, stepsAtFrame20 = 0;
  const uint64_t stepsAtStart = stepsSinceStart();
  int stallsAtFrame = -1;
  headless->setFrameHook([&](HeadlessPlatform& p, int frame) {
    if (frame == START_FRAMES + 20) stepsAtFrame20 = stepsSinceStart() - stepsAtStart;
    if (frame == START_FRAMES + FRAMES) {
      clockAtFrame = p.clockMs();
      stepsAtFrame = stepsSinceStart() - stepsAtStart;
      stallsAtFrame = p.stallCount();
      p.injectClose();
    }
  });
  runGame(0, nullptr);
  EXPECT_EQ(CurrentProfile, -1);  // no profiles.ini: no current player until one is named
  EXPECT_TRUE(PlayerName.empty());
  // The start-up frames, then the first pass of the loop; then one frame per 20 ms step.
  EXPECT_EQ(stepsAtFrame20, 19u);
  EXPECT_EQ(stepsAtFrame, static_cast<uint64_t>(STEPS));
  EXPECT_GE(clockAtFrame, STEPS * 20);
  EXPECT_LE(clockAtFrame, STEPS * 20 + 1 + FrameRest::REST_STRIDE);
  EXPECT_EQ(stallsAtFrame, 0);  // it slept with a timeout, never for ever
}

TEST_F(RunGame, MinimisedGameDrawsNothingAndWaits) {
  headless->setFrameHook([](HeadlessPlatform& p, int frame) {
    if (frame == START_FRAMES + 1) p.injectMinimise();
  });
  runGame(0, nullptr);
  EXPECT_EQ(headless->frameCount(), START_FRAMES + 1);
  EXPECT_EQ(headless->stallCount(), 1);  // it waited for a message instead of running frames
  EXPECT_FALSE(bActive);
}

// In the background or minimised the sound output is closed, and opened again on return.
TEST_F(RunGame, TheSoundOutputClosesInTheBackgroundAndOpensOnReturn) {
  bool openAtStart = false;
  std::vector<bool> open;
  headless->setFrameHook([&](HeadlessPlatform& p, int frame) {
    if (frame == START_FRAMES + 1) {
      openAtStart = p.audioOpen();
      p.injectActivate(false);
    }
    if (frame == START_FRAMES + 3) {
      open.push_back(p.audioOpen());
      p.injectMinimise();
    }
    if (frame == START_FRAMES + 4) {
      open.push_back(p.audioOpen());
      p.injectClose();
    }
  });
  headless->setIdleHook([&](HeadlessPlatform& p, int) {
    open.push_back(p.audioOpen());
    if (open.size() == 1) p.injectActivate(true);
    else p.injectRestore();
  });
  runGame(0, nullptr);
  EXPECT_TRUE(openAtStart);
  EXPECT_EQ(open, (std::vector<bool>{false, true, false, true}));
}

TEST_F(RunGame, RestoringAfterALongPauseCountsAtMost100Ms) {
  uint64_t stepsAtFrame2 = 0, stepsAtFrame3 = 0;
  headless->setFrameHook([&](HeadlessPlatform& p, int frame) {
    if (frame == START_FRAMES + 1) {
      stepsAtFrame2 = stepsSinceStart();
      p.injectMinimise();
    }
    if (frame == START_FRAMES + 2) {
      stepsAtFrame3 = stepsSinceStart();
      p.injectClose();
    }
  });
  headless->setIdleHook([](HeadlessPlatform& p, int) {
    p.advanceClock(5000);  // five seconds minimised
    p.injectRestore();
  });
  runGame(0, nullptr);
  EXPECT_EQ(headless->stallCount(), 0);
  EXPECT_EQ(stepsAtFrame3 - stepsAtFrame2, 5u);
}

TEST_F(RunGame, InputRedrawsAtOnce) {
  int64_t clockAtFrame3 = -1;
  headless->setFrameHook([&](HeadlessPlatform& p, int frame) {
    if (frame == START_FRAMES + 1) p.injectMouseMove(10, 10);
    if (frame == START_FRAMES + 2) {
      clockAtFrame3 = p.clockMs();
      p.injectClose();
    }
  });
  int64_t start = headless->clockMs();
  runGame(0, nullptr);
  EXPECT_LT(clockAtFrame3 - start, 2 * 20);
}

}  // namespace
