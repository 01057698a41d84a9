/*
 * Converts a 16-bit 5-6-5 pixel buffer into an 8-bit RGB PNG through libpng. The function opens
 * the file, creates the libpng write and info structs and arms a setjmp error return, then writes
 * the header at the highest compression level. It expands each source row into one reused byte
 * buffer and writes it, then finishes the image. It returns false if the file cannot be opened, if
 * libpng reports an error, or if the final close fails.
 */
#include "preview_png.h"

#include <png.h>

#include <cstdio>
#include <vector>

bool writePreviewPng(const std::string& path, const uint16_t* pixels, int width, int height,
                     int pitch) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng longjmps back to this setjmp on any later error, so this one branch frees both structs
  // and closes the file for failures during setup and during writing.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  // Level 9 is zlib's strongest setting, which gives the smallest file at the cost of a slower
  // write.
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One row of 3 bytes per pixel is reused for every line, so memory use does not grow with the
  // height.
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    // Pitch counts uint16_t elements, not bytes, so row y starts y*pitch pixels in, and any
    // padding past width is skipped.
    const uint16_t* src = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    for (int x = 0; x < width; ++x) {
      const uint16_t p = src[x];
      // Each channel's bits repeated into the low bits, so full white stays 255.
      const int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
      // Worked values: r=31 gives 248|7=255, r=16 gives 128|4=132, and g=63 gives 252|3=255 in the
      // line below.
      row[static_cast<size_t>(x) * 3] = static_cast<png_byte>((r << 3) | (r >> 2));
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>((g << 2) | (g >> 4));
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>((b << 3) | (b >> 2));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data is flushed in fclose, so a failed flush is reported as false even after every
  // row was handed to libpng.
  return std::fclose(f) == 0;
}
