// SPDX-License-Identifier: MIT
// JPEG decoding through libjpeg's classic interface. libjpeg leaves a fatal error by longjmp, so
// the whole decode lives in one C-style function whose locals are all trivially destructible:
// nothing with a destructor is alive across the setjmp.
#include "graphics/image_jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <jpeglib.h>

using namespace image_pixels;

namespace {

struct JpegErrorExit {
  jpeg_error_mgr manager;  // first member: libjpeg hands back a pointer to it
  std::jmp_buf jump;
};

// A fatal error: libjpeg prints its message, then the decode is abandoned.
[[noreturn]] void jpegFatal(j_common_ptr info) {
  (*info->err->output_message)(info);
  std::longjmp(reinterpret_cast<JpegErrorExit*>(info->err)->jump, 1);
}

// The result of one decode; pixels is malloc'd and belongs to the caller on success.
struct JpegDecoded {
  uint8_t* pixels;
  size_t size;
  int width;
  int height;
  int components;
};

// 0 on success. Memory source: libjpeg-turbo's jpeg_mem_src gives the library the whole file at
// once, inserts an end-of-image marker when asked for data past the end, and stops a skip at
// the end.
int decodeJpeg(const uint8_t* data, size_t size, JpegDecoded* out) {
  jpeg_decompress_struct info;
  JpegErrorExit error;
  out->pixels = nullptr;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegFatal;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    std::free(out->pixels);
    out->pixels = nullptr;
    return 1;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = static_cast<long>(JPEG_MAX_DECODED_BYTES);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  jpeg_calc_output_dimensions(&info);
  const size_t w = info.output_width;
  const size_t h = info.output_height;
  const size_t components = static_cast<size_t>(info.output_components);
  if (w == 0 || h == 0 || w > IMAGE_MAX_SIDE || h > IMAGE_MAX_SIDE || components < 1 ||
      components > 4 || w * components * h > JPEG_MAX_DECODED_BYTES) {
    jpeg_destroy_decompress(&info);
    return 1;
  }
  out->size = w * components * h;
  out->pixels = static_cast<uint8_t*>(std::calloc(out->size, 1));
  if (!out->pixels) {
    jpeg_destroy_decompress(&info);
    return 1;
  }
  jpeg_start_decompress(&info);
  const size_t rowBytes = w * components;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->pixels + static_cast<size_t>(info.output_scanline) * rowBytes;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  out->width = static_cast<int>(w);
  out->height = static_cast<int>(h);
  out->components = static_cast<int>(components);
  return 0;
}

}  // namespace

JpegFile::~JpegFile() = default;

int JpegFile::LoadFromMemory(FileBlock bytes, size_t count) {
  Close();
  if (!bytes || count == 0) return 1;
  bytes_ = std::move(bytes);
  JpegDecoded decoded{};
  if (decodeJpeg(bytes_.get(), count, &decoded) != 0) {
    Close();
    return 1;
  }
  decoded_.reset(decoded.pixels);
  decodedSize_ = decoded.size;
  components_ = decoded.components;
  width = decoded.width;
  height = decoded.height;
  bitsPerPixel = 8 * decoded.components;
  frames = 1;
  frameSpan = 0;
  return 0;
}

int JpegFile::Close() {
  bytes_.reset();
  decoded_.reset();
  decodedSize_ = 0;
  components_ = 0;
  ClearFields();
  return 0;
}

bool JpegFile::FrameSource(int, PixelSource& source, SourceLayout& layout) const {
  if (!decoded_) return false;
  source.bytes = decoded_.get();
  source.size = decodedSize_;
  source.pixelOffset = 0;
  source.width = width;
  source.height = height;  // rows top to bottom
  source.bytesPerPixel = components_;
  switch (components_) {
    case 1: layout = {{8, 0}, {8, 0}, {8, 0}, {}, {8, 0}}; return true;
    case 3:
    case 4:  // the first three bytes are taken as red, green, blue
      layout = {{8, 0}, {8, 8}, {8, 16}, {}, {8, 0}};
      return true;
    default: return false;
  }
}
