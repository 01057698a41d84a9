// SPDX-License-Identifier: MIT
// Loads the generated game folder the way the game does: through the game's own image loader,
// font loader and INI reader, on the headless platform, with the game folder as the root.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/graph.h"
#include "graphics/image_registry.h"
#include "graphics/sprite.h"
#include "manifest_copy.h"
#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/failure_log.h"
#include "shell/ini.h"
#include "support/shipped_game.h"

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef PLOKS_CONTENT_GENERATED
    GTEST_SKIP() << "built without the content generator";
#endif
    auto fake = std::make_unique<HeadlessPlatform>();
    headless = fake.get();
    setPlatform(std::move(fake));
    failureLogSetPath("gerr.log");
    currentPixelFormat = PixelFormatTable[0];  // 5-6-5, as the game's display
    imageRegistry().create();
    // Reads fall through to the generated folder; anything written (a failure log) stays here.
    paths::setRoots(std::filesystem::current_path(), shippedGameData());
    iniRelease();
  }
  void TearDown() override {
    if (!headless) return;
    iniRelease();
    ShutdownDisplay();
    imageRegistry().destroyAll();
    failureLogClose();
    setPlatform(nullptr);
  }

  // One row of the copied manifest.
  struct Row {
    std::string path;
    int frames = 1;
    int width = 0, height = 0;  // 0 = free
    std::string rule;
    bool required = true;
  };
  static std::vector<Row> manifest() {
    std::ifstream in(std::string(PLOKS_TEST_DATA) + "/visual_manifest.tsv");
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      std::string f[6];
      for (std::string& s : f) std::getline(fields, s, '\t');
      Row r;
      r.path = f[0];
      r.frames = std::stoi(f[1]);
      r.width = f[2] == "-" ? 0 : std::stoi(f[2]);
      r.height = f[3] == "-" ? 0 : std::stoi(f[3]);
      r.rule = f[4];
      r.required = f[5] == "yes";
      rows.push_back(r);
    }
    return rows;
  }

  // Opacity census of one frame: pixels that are drawn, left out, or pure black (value 0).
  struct Census {
    int transparent = 0, opaque = 0, black = 0, bright = 0, total = 0;
  };
  static Census census(Sprite* s, int frame) {
    Census c;
    s->Lock();
    const size_t stride = static_cast<size_t>(s->pitch / 2);
    for (int y = 0; y < s->height; ++y)
      for (int x = 0; x < s->width; ++x) {
        const size_t row = static_cast<size_t>(frame * s->height + y);
        const uint16_t px = s->pixels[row * stride + static_cast<size_t>(x)];
        ++c.total;
        if (px == 0) ++c.black;
        if (((px >> 11) & 31) > 20 || ((px >> 5) & 63) > 40 || (px & 31) > 20) ++c.bright;
        if (s->alphaPlane) {
          const uint8_t a = s->alphaPlane[static_cast<size_t>(frame * s->height + y) *
                                              static_cast<size_t>(s->width) +
                                          static_cast<size_t>(x)];
          if (a <= 15) ++c.transparent;
          if (a >= 240) ++c.opaque;
        }
      }
    return c;
  }

  static std::vector<uint8_t> readBytes(const std::string& gamePath) {
    const std::filesystem::path p = paths::resolveRead(gamePath);
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  HeadlessPlatform* headless = nullptr;
};
