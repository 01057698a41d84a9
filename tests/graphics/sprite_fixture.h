// SPDX-License-Identifier: MIT
// Small sprites for pixel-exact drawing tests, built straight from pixel lists.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/graph.h"
#include "graphics/image_registry.h"
#include "graphics/sprite.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "shell/failure_log.h"

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<HeadlessPlatform>();
    headless = fake.get();
    setPlatform(std::move(fake));
    failureLogSetPath("gerr.log");
    currentPixelFormat = PixelFormatTable[0];  // 5-6-5
    WindowWidth = WindowHeight = 0;            // no window size of the player's yet
    WindowMaximized = false;
    imageRegistry().create();
  }
  void TearDown() override {
    ShutdownDisplay();
    imageRegistry().destroyAll();
    failureLogClose();
    setPlatform(nullptr);
  }

  // A surface sprite (drawn by the rectangle copy) holding the given rows.
  static Sprite* surfaceSprite(int w, int h, const std::vector<uint16_t>& px = {}) {
    Sprite* s = CreateSprite(w, h, "");
    fill(s, px);
    return s;
  }
  // A sprite without a surface (drawn by the software paths).
  static Sprite* bufferSprite(int w, int h, const std::vector<uint16_t>& px = {}) {
    auto owned = std::make_unique<Sprite>();
    Sprite* s = owned.get();
    s->width = w;
    s->height = h;
    s->pitch = w * 2;
    s->pixelBuffer.reset(new uint16_t[static_cast<size_t>(w * h)]());
    s->pixels = s->pixelBuffer.get();
    s->clipRight = w;
    s->clipBottom = h;
    imageRegistry().add(std::move(owned));
    fill(s, px);
    return s;
  }
  static void setAlpha(Sprite* s, const std::vector<uint8_t>& a) {
    s->alphaPlane.reset(new uint8_t[a.size()]);
    std::copy(a.begin(), a.end(), s->alphaPlane.get());
  }
  static void fill(Sprite* s, const std::vector<uint16_t>& px) {
    if (px.empty()) return;
    s->Lock();
    const size_t stride = static_cast<size_t>(s->pitch / 2);
    for (size_t i = 0; i < px.size(); ++i)
      s->pixels[(i / static_cast<size_t>(s->width)) * stride + i % static_cast<size_t>(s->width)] =
          px[i];
  }
  // Every pixel of every frame, row after row.
  static std::vector<uint16_t> pixelsOf(Sprite* s) {
    s->Lock();
    std::vector<uint16_t> out;
    const size_t stride = static_cast<size_t>(s->pitch / 2);
    for (int y = 0; y < s->height * s->frames; ++y)
      for (int x = 0; x < s->width; ++x)
        out.push_back(s->pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x)]);
    return out;
  }

  HeadlessPlatform* headless = nullptr;
};
