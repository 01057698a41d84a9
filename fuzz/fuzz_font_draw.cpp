// SPDX-License-Identifier: MIT
// Loads a font whose description is arbitrary text, then measures and draws every character in
// every style and alignment, also into a small work sprite at its edges: no glyph box the
// description names may make drawing read or write outside a picture.
// Input: byte 0 picks the picture's width (1..64), byte 1 its height (1..64), byte 2 whether it
// has alpha; the rest is the description.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/graph.h"
#include "graphics/image_registry.h"
#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace {

std::string folder;

void setUp() {
  if (!folder.empty()) return;
  folder = "/tmp/ploks-fuzz-font-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  paths::setRoots(folder);
  setPlatform(std::make_unique<HeadlessPlatform>());
  currentPixelFormat = PixelFormatTable[0];
  imageRegistry().create();
}

std::vector<uint8_t> picture(int w, int h, bool alpha) {
  std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  out.push_back(static_cast<uint8_t>(w));
  out.push_back(0);
  out.push_back(static_cast<uint8_t>(h));
  out.push_back(0);
  out.push_back(alpha ? 32 : 24);
  out.push_back(0x20);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      out.push_back(static_cast<uint8_t>(x * 9 + 1));
      out.push_back(static_cast<uint8_t>(y * 7 + 1));
      out.push_back(static_cast<uint8_t>(x ^ y));
      if (alpha) out.push_back(static_cast<uint8_t>((x * 40 + y * 13) & 0xFF));
    }
  return out;
}

// A plain write: the atomic replace's flush to disk would only slow every input down.
bool writeFile(const char* name, const uint8_t* bytes, size_t size) {
  FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  setUp();
  const int w = 1 + data[0] % 64;
  const int h = 1 + data[1] % 64;
  const bool alpha = (data[2] & 1) != 0;
  const std::vector<uint8_t> tga = picture(w, h, alpha);
  if (!writeFile("f.tga", tga.data(), tga.size()) || !writeFile("f.fh", data + 3, size - 3))
    return 0;

  Font* font = LoadFont("f.tga");
  Sprite* screen = CreateSprite(96, 48, "");
  Sprite* work = CreateAlphaSprite(40, 20, "", 0);
  char text[256];
  for (int c = 1; c < 256; ++c) text[c - 1] = static_cast<char>(c);
  text[255] = '\0';
  volatile int sink = TextWidth(font, text) + TextWidth(font, text, 7);
  for (int style = 0; style <= 4; ++style)
    for (int align = -1; align <= 1; ++align)
      DrawText(screen, font, 48, 24, text, style, align, align);
  // One character at a time, so every glyph lands inside the small targets at least once.
  char one[2] = {0, 0};
  for (int c = 1; c < 256; ++c) {
    one[0] = static_cast<char>(c);
    DrawText(screen, font, 0, 0, one, c & 3, -1, -1);
    DrawTextInto(work, font, 0, 0, one);
    DrawTextInto(work, font, 38, 18, one);
  }
  (void)sink;
  DestroyImage(work);
  DestroyImage(screen);
  DestroyImage(font);
  return 0;
}
