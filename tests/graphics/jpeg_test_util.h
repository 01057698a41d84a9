// SPDX-License-Identifier: MIT
// Encodes small JPEG fixtures in memory with libjpeg's compressor.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace image_test {

// Encoder choices beyond the plain baseline picture.
struct JpegOptions {
  bool progressive = false;
  bool restartEveryRow = false;  // a restart marker after every row of blocks
  bool subsampled = false;       // the library's default chroma subsampling
};

// pixels: rows top to bottom, `components` bytes per pixel (3: red, green, blue; 1: grey).
inline std::vector<uint8_t> encodeJpeg(int width, int height, int components,
                                       const std::vector<uint8_t>& pixels, int quality = 100,
                                       const JpegOptions& options = {}) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&info, &out, &outSize);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (options.progressive) jpeg_simple_progression(&info);
  if (options.restartEveryRow) info.restart_interval = 1;
  // Without subsampling colour edges stay where they are drawn.
  if (!options.subsampled) {
    for (int i = 0; i < info.num_components; ++i) {
      info.comp_info[i].h_samp_factor = 1;
      info.comp_info[i].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(&info, TRUE);
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(components);
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is not const; the encoder only reads the row.
    auto* row = const_cast<JSAMPLE*>(pixels.data() + info.next_scanline * rowBytes);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> bytes(out, out + outSize);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

}  // namespace image_test
