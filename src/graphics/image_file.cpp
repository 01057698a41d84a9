// SPDX-License-Identifier: MIT
// The decoder base (every operation "not supported") and the choice of decoder by file name.
#include "graphics/image_file.h"

#include <array>
#include <cstring>
#include <string_view>

#include "graphics/image_jpeg.h"
#include "graphics/image_tga.h"
#include "graphics/image_tva.h"
#include "shell/fixed_string.h"

ImageFile::~ImageFile() = default;

// The base loads nothing: every load, save and conversion answers -1, and a base decoder's size
// fields stay 0.
int ImageFile::LoadFile(const char*) { return -1; }

int ImageFile::LoadFromMemory(FileBlock, size_t) { return -1; }

int ImageFile::Save(const char*) { return -1; }

int ImageFile::Close() { return -1; }

int ImageFile::Reserved() { return -1; }

int ImageFile::ExtractChannel(void*, int, int, int, int, int, int, int) { return -1; }

int ImageFile::ConvertPixels(void*, int, int, int, int, int, int, int, int, int, int, int, int,
                             int) {
  return -1;
}

// Dither has no result to give, so the base does nothing.
void ImageFile::Dither(int, int, int) {}

void ImageFile::ClearFields() {
  width = 0;
  height = 0;
  bitsPerPixel = 0;
  frames = 0;
  frameSpan = 0;
}

// LoadFromMemory is virtual, so a derived decoder receives the bytes; on the base decoder this
// answers -1. A null name, a read failure or an empty file answers 1 without calling it.
int ImageFile::LoadFileBytes(const char* name) {
  if (!name) return 1;
  FileBlock bytes;
  long length = 0;
  if (fileReadAll(name, bytes, length) != 0 || length <= 0) return 1;
  return LoadFromMemory(std::move(bytes), static_cast<size_t>(length));
}

namespace {

enum class Format { Tga, Avi, Bmp, Jpeg, Rdr, Tva };

struct Extension {
  std::string_view text;
  Format format;
};

// Tested in this order, as substrings: "a.tga.jpg" therefore goes to the TGA decoder.
constexpr std::array<Extension, 6> EXTENSIONS = {{{".tga", Format::Tga},
                                                  {".avi", Format::Avi},
                                                  {".bmp", Format::Bmp},
                                                  {".jpg", Format::Jpeg},
                                                  {".rdr", Format::Rdr},
                                                  {".tva", Format::Tva}}};

// A name of at most 1023 characters fits with its NUL.
constexpr size_t NAME_CAPACITY = 1024;  // with the terminating NUL

}  // namespace

std::unique_ptr<ImageFile> CreateImageFile(const char* name) {
  if (!name) return nullptr;
  // The length decides refusal before anything is copied, so the buffer is never overrun.
  const size_t length = std::strlen(name);
  if (length >= NAME_CAPACITY) return nullptr;
  std::array<char, NAME_CAPACITY> lower{};
  for (size_t i = 0; i < length; ++i) lower[i] = asciiLower(name[i]);
  const std::string_view text(lower.data(), length);
  for (const Extension& e : EXTENSIONS) {
    // The match ignores position, so "pic.tgax", or a folder named "x.jpg", also selects a
    // decoder.
    if (text.find(e.text) == std::string_view::npos) continue;
    switch (e.format) {
      case Format::Tga: return std::make_unique<TgaFile>();
      case Format::Jpeg: return std::make_unique<JpegFile>();
      case Format::Tva: return std::make_unique<TvaFile>();
      case Format::Avi:
      case Format::Bmp:
      case Format::Rdr: return std::make_unique<ImageFile>();  // loads nothing
    }
  }
  // No listed extension occurs anywhere in the name.
  return nullptr;
}
