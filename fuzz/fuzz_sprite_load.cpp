// SPDX-License-Identifier: MIT
// Loads a sprite from an arbitrary picture file (with an arbitrary mask file beside it) the way
// the game loads art, then draws it every way the game does: no file may make the loader or a
// draw read or write outside a picture.
// Input: byte 0 picks the format (TGA, JPEG, TVA), bytes 1-2 the mask's length (little-endian,
// 0 for none); then the mask's bytes, then the picture's.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "graphics/draw_rotated.h"
#include "graphics/graph.h"
#include "graphics/image_registry.h"
#include "graphics/sprite.h"
#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/game_random.h"

namespace {

std::string folder;

void setUp() {
  if (!folder.empty()) return;
  folder = "/tmp/ploks-fuzz-sprite-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  paths::setRoots(folder);
  setPlatform(std::make_unique<HeadlessPlatform>());
  currentPixelFormat = PixelFormatTable[0];
  imageRegistry().create();
  fillAngleTables();
}

bool writeFile(const std::string& name, const uint8_t* bytes, size_t size) {
  std::error_code ec;
  std::filesystem::remove(folder + "/" + name, ec);
  if (size == 0) return true;  // no file at all
  FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// A TGA header asking for more than this many pixels would only measure the fuzzer's memory.
bool tgaSizeFits(const uint8_t* bytes, size_t size) {
  if (size < 16) return true;
  const size_t w = bytes[12] | bytes[13] << 8;
  const size_t h = bytes[14] | bytes[15] << 8;
  return w * h <= (size_t{1} << 16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  setUp();
  static const char* const NAMES[] = {"p.tga", "p.jpg", "p.tva"};
  const std::string name = NAMES[data[0] % 3];
  size_t maskSize = static_cast<size_t>(data[1] | data[2] << 8);
  if (maskSize > size - 3) maskSize = size - 3;
  const uint8_t* mask = data + 3;
  const uint8_t* pictureBytes = mask + maskSize;
  const size_t pictureSize = size - 3 - maskSize;
  if (!tgaSizeFits(mask, maskSize)) return 0;
  if (data[0] % 3 == 0 && !tgaSizeFits(pictureBytes, pictureSize)) return 0;
  if (!writeFile("_p.tga", mask, maskSize) || !writeFile(name, pictureBytes, pictureSize)) return 0;

  Sprite* sprite = LoadSprite(name.c_str());
  Sprite* target = CreateSprite(64, 48, "");
  Sprite* work = CreateAlphaSprite(40, 30, "", 0);
  if (sprite) {
    for (int time : {0, 1, 599, 600, 100000}) {
      target->Draw(-7, -5, sprite, OP_NORMAL, time);
      target->Draw(30, 20, sprite, OP_ADD, time);
    }
    target->DrawPart(3, 3, 9, 7, sprite, 2, 1, OP_ALPHA, 0);
    target->DrawScaled(5, 4, 21, 13, sprite, 1, 1, sprite->width, sprite->height, OP_NORMAL, 0);
    target->DrawFaded(-3, -3, sprite, 128, 0);
    work->DrawWithAlpha(-2, 25, sprite);
    work->DrawPartWithAlpha(35, -1, sprite, 1, 1, 9, 9);
    DrawRotated(target, 32, 24, sprite, 0.7f);
    DrawRotated(target, 2, 46, sprite, 4.0f);
    DestroyImage(sprite);
  }
  DestroyImage(work);
  DestroyImage(target);
  return 0;
}
