// SPDX-License-Identifier: MIT
// Which GL drivers count as software rasterisers: the window then gets SDL's software renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "platform/row_band.h"
#include "platform/sdl2/renderer_choice.h"

TEST(RendererChoice, SoftwareRasterisersAreToldFromHardwareDrivers) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"LLVMPIPE (LLVM 19.1.7, 128 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},  // LLVM, no pipe
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
      {nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isSoftwareRasteriser(c.glRenderer), c.software)
        << (c.glRenderer ? c.glRenderer : "null");
}

// SDL_RENDER_DRIVER in the environment decides without asking the driver: "software" (in any
// case) gets the software renderer, any other name SDL's own choice.
TEST(RendererChoice, TheEnvironmentChoosesWithoutAProbe) {
  const char* before = std::getenv("SDL_RENDER_DRIVER");
  const std::string saved = before ? before : "";
  for (const auto& [driver, software] :
       {std::pair{"software", true}, std::pair{"Software", true}, std::pair{"opengl", false},
        std::pair{"opengles2", false}}) {
    setenv("SDL_RENDER_DRIVER", driver, 1);
    RendererProbe probe;
    probe.start();
    EXPECT_EQ(probe.wantsSoftware(), software) << driver;
  }
  if (before) setenv("SDL_RENDER_DRIVER", saved.c_str(), 1);
  else unsetenv("SDL_RENDER_DRIVER");
}

// The answer is kept with the driver it was given for: a start with the same driver takes it and
// starts no child; another driver (a new GL version, another display) asks again.
TEST(RendererChoice, TheKeptAnswerHoldsForItsDriverOnly) {
  const std::string key = graphicsDriverKey();
  EXPECT_EQ(keptAnswer(keptText(1, key), key), 1);
  EXPECT_EQ(keptAnswer(keptText(0, key), key), 0);
  EXPECT_EQ(keptAnswer(keptText(1, key), key + "x"), -1);
  EXPECT_EQ(keptAnswer("software\n", key + "x"), -1);  // the earlier file had no driver
  EXPECT_EQ(keptAnswer("fast\n" + key + "\n", key), -1);
  EXPECT_EQ(keptAnswer("", key), -1);

  const char* savedCache = std::getenv("XDG_CACHE_HOME");
  const std::string cacheBefore = savedCache ? savedCache : "";
  const char* savedDriver = std::getenv("SDL_RENDER_DRIVER");
  const std::string driverBefore = savedDriver ? savedDriver : "";
  unsetenv("SDL_RENDER_DRIVER");
  const std::filesystem::path cache = std::filesystem::current_path() / "renderer_cache";
  std::filesystem::remove_all(cache);
  std::filesystem::create_directories(cache / "ploks");
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  for (const auto& [text, probes, software] :
       {std::tuple{keptText(1, key), false, true}, std::tuple{keptText(0, key), false, false},
        std::tuple{keptText(1, key + "older"), true, false}}) {
    std::ofstream(cache / "ploks/renderer", std::ios::binary) << text;
    RendererProbe probe;
    probe.start();
    EXPECT_EQ(probe.probing(), probes) << text;
    if (!probes) {
      EXPECT_EQ(probe.wantsSoftware(), software) << text;
    }
  }
  if (savedCache) setenv("XDG_CACHE_HOME", cacheBefore.c_str(), 1);
  else unsetenv("XDG_CACHE_HOME");
  if (savedDriver) setenv("SDL_RENDER_DRIVER", driverBefore.c_str(), 1);
}

TEST(ChangedRows, TheBandSpansTheFirstToTheLastChangedRowAndTheyAreKept) {
  constexpr int W = 5, H = 6, PITCH = 8 * 2;  // the frame's rows are padded to 8 pixels
  struct Case {
    std::vector<int> changed;
    int top, bottom;
  };
  const Case cases[] = {
      {{}, H, H}, {{0}, 0, 1}, {{5}, 5, 6}, {{2}, 2, 3}, {{1, 4}, 1, 5}, {{0, 5}, 0, 6},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> kept(W * H, 7), frame(PITCH / 2 * H, 7);
    for (int y = 0; y < H; ++y) frame[static_cast<size_t>(y * PITCH / 2 + W)] = 99;  // padding only
    for (int y : c.changed) frame[static_cast<size_t>(y * PITCH / 2 + W - 1)] = 8;   // last pixel
    const RowBand band = keepChangedRows(kept.data(), frame.data(), W, H, PITCH);
    EXPECT_EQ(band.top, c.top) << c.changed.size();
    EXPECT_EQ(band.bottom, c.bottom) << c.changed.size();
    for (int y = 0; y < H; ++y)
      EXPECT_EQ(kept[static_cast<size_t>(y * W + W - 1)],
                frame[static_cast<size_t>(y * PITCH / 2 + W - 1)])
          << y;
  }
}
