// SPDX-License-Identifier: MIT
// Loading a sprite's picture (and its optional mask file) through the image decoders.
#include <cstring>
#include <new>

#include "graphics/graph.h"
#include "graphics/image_file.h"
#include "graphics/sprite.h"
#include "platform/platform.h"
#include "shell/data_fault.h"
#include "shell/files.h"

namespace {

void showBox(const char* caption, const std::string& text) {
  if (hasPlatform()) platform().messageBox(caption, text.c_str());
}

// Room for width x height x frames bytes of opacity, zero-filled; null when out of memory.
std::unique_ptr<uint8_t[]> newAlphaPlane(int width, int height, int frames) {
  const size_t count =
      static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(frames);
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[count]());
}

int absolute(int v) { return v < 0 ? -v : v; }

}  // namespace

void Sprite::LoadFromFile() {
  FreeImage();
  bMask = false;
  if (name.empty()) {
    SetClipToImage();
    MakeBlankImage();
    return;
  }
  FileBlock bytes;
  long length = 0;
  if (fileReadAll(name.c_str(), bytes, length) != 0) {
    // A sprite made with a size becomes a blank image of that size.
    if (width > 0 && height > 0) MakeBlankImage();
  } else {
    std::unique_ptr<ImageFile> decoder = CreateImageFile(name.c_str());
    if (!decoder) {
      showBox("unknown file format", name);
      width = 0;  // an empty sprite
      height = 0;
    } else {
      decoder->LoadFromMemory(std::move(bytes), static_cast<size_t>(length));
      frameSpan = decoder->frameSpan != 0 ? decoder->frameSpan : 1;
      width = absolute(decoder->width);
      height = absolute(decoder->height);
      frames = decoder->frames;
      const bool sane = width > 0 && height > 0 && frames > 0 &&
                        static_cast<int64_t>(height) * frames <= 32767 && width <= 32767;
      if (!sane) {
        reportDataFault(name.c_str());
        width = 0;
        height = 0;
        frames = 1;
      } else if (decoder->bitsPerPixel == 32) {
        // A picture with its own opacity is a buffer sprite: the software alpha path draws it.
        alphaPlane = newAlphaPlane(width, height, frames);
        MakeBlankImage(false);
      } else {
        MakeBlankImage();
      }
      if (width > 0) Lock();
      if (width > 0 && !pixels) {  // the picture cannot be written: an empty sprite
        FreeImage();
        width = 0;
        height = 0;
      }
      if (width > 0) {
        for (int k = 0; k < frames; ++k) {
          const int time = (frameSpan / frames) * k;
          uint8_t* rows = reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(k) *
                                                                   static_cast<size_t>(height) *
                                                                   static_cast<size_t>(pitch);
          const PixelFormat& f = currentPixelFormat;
          decoder->ConvertPixels(rows, time, 2, pitch, f.rBits, f.gBits, f.bBits, 0, f.rShift,
                                 f.gShift, f.bShift, 0, width, height);
          if (alphaPlane) {
            uint8_t* plane = alphaPlane.get() + static_cast<size_t>(width) *
                                                    static_cast<size_t>(height) *
                                                    static_cast<size_t>(k);
            decoder->ExtractChannel(plane, time, 1, width, 8, 0, width, height);
          } else if (k == 0 && name.find(".jpg") == std::string::npos) {
            // Black is transparent for pictures that have it; the test on the lower-case
            // ".jpg" alone is how pictures have always been told apart.
            const size_t stride = static_cast<size_t>(pitch) / 2;
            for (int y = 0; y < height && !bMask; ++y)
              for (int x = 0; x < width; ++x)
                if (pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] == 0) {
                  bMask = true;
                  break;
                }
          }
        }
      }
    }
  }
  // A mask needs pixels to go with it.
  if (!maskName.empty() && width > 0 && (pixels || lpSurface)) LoadMask();
  if (width == 0) showBox("file not found", name);
  SetClipToImage();
}

void Sprite::LoadMask() {
  std::unique_ptr<ImageFile> mask = CreateImageFile(maskName.c_str());
  if (!mask) return;
  if (mask->LoadFile(maskName.c_str()) != 0) return;
  const int maskWidth = absolute(mask->width);
  const int maskHeight = absolute(mask->height);
  const int maskFrames = mask->frames;
  // The mask's size replaces the picture's; a mask larger than the picture would make draws read
  // past the pixels, so it is ignored.
  if (maskWidth <= 0 || maskHeight <= 0 || maskFrames <= 0) return;
  if (maskWidth > width ||
      static_cast<int64_t>(maskHeight) * maskFrames > static_cast<int64_t>(height) * frames)
    return;
  if (maskHeight > height) return;
  std::unique_ptr<uint8_t[]> plane = newAlphaPlane(maskWidth, maskHeight, maskFrames);
  if (!plane) return;
  frameSpan = mask->frameSpan != 0 ? mask->frameSpan : 1;
  width = maskWidth;
  height = maskHeight;
  frames = maskFrames;
  alphaPlane = std::move(plane);
  for (int k = 0; k < frames; ++k) {
    const int time = (frameSpan / frames) * k;
    uint8_t* dst = alphaPlane.get() + static_cast<size_t>(width) * static_cast<size_t>(height) *
                                          static_cast<size_t>(k);
    mask->ExtractChannel(dst, time, 1, width, 8, 0, width, height);
  }
}
