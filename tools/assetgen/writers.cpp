// SPDX-License-Identifier: MIT
// File writers: uncompressed TGA with an empty ID field, baseline JPEG, PNG and Windows CUR.
#include "image.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include <jpeglib.h>
#include <png.h>

namespace {

// Closes the file when the File goes out of scope, including on early returns.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openForWrite(const std::string& path) {
  // Creates any missing parent folders; the filesystem call throws if it cannot.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  return File(std::fopen(path.c_str(), "wb"));
}

// Writes low byte first (little-endian), so 300 becomes 0x2C then 0x01.
void put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

// The 18-byte header; rows are stored top to bottom (descriptor bit 5).
std::vector<uint8_t> tgaHeader(int type, int w, int h, int bits, int alphaBits) {
  // Byte 0 is the ID length (0), byte 1 the colour map type (none) and byte 2 the image type; the
  // colour map spec and the x/y origin are zero, and width, height, depth and descriptor follow,
  // 18 bytes in all.
  std::vector<uint8_t> out = {0, 0, static_cast<uint8_t>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  put16(out, w);
  put16(out, h);
  out.push_back(static_cast<uint8_t>(bits));
  // 0x20 sets the top-left origin; the low bits carry the number of alpha bits per pixel.
  out.push_back(static_cast<uint8_t>(0x20 | alphaBits));
  return out;
}

bool writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  File f = openForWrite(path);
  return f && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
}

}  // namespace

bool writeTga32(const std::string& path, const Image& img) {
  // Type 2 is uncompressed true colour; each pixel is written in B, G, R, A order.
  std::vector<uint8_t> out = tgaHeader(2, img.w, img.h, 32, 8);
  for (const Rgba& c : img.px) {
    const uint8_t a = toByte(c.a);
    // Fully transparent pixels are stored black so that any keyed drawing leaves them out too.
    out.push_back(a ? toByte(c.b) : 0);
    out.push_back(a ? toByte(c.g) : 0);
    out.push_back(a ? toByte(c.r) : 0);
    out.push_back(a);
  }
  return writeAll(path, out);
}

bool writeTga24(const std::string& path, const Image& img) {
  std::vector<uint8_t> out = tgaHeader(2, img.w, img.h, 24, 0);
  for (const Rgba& c : img.px) {
    // With no alpha channel, colours are multiplied by alpha, so half-transparent white comes out
    // mid grey.
    out.push_back(toByte(c.b * c.a));
    out.push_back(toByte(c.g * c.a));
    out.push_back(toByte(c.r * c.a));
  }
  return writeAll(path, out);
}

bool writeTgaGrey(const std::string& path, const Image& img) {
  // Type 3 is uncompressed greyscale; only alpha is written, one byte per pixel.
  std::vector<uint8_t> out = tgaHeader(3, img.w, img.h, 8, 0);
  for (const Rgba& c : img.px) out.push_back(toByte(c.a));
  return writeAll(path, out);
}

bool writeJpeg(const std::string& path, const Image& img, int quality) {
  File f = openForWrite(path);
  if (!f) return false;
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f.get());
  cinfo.image_width = static_cast<JDIMENSION>(img.w);
  cinfo.image_height = static_cast<JDIMENSION>(img.h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // TRUE restricts the quantisation tables to baseline values.
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(img.w) * 3);
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      const Rgba& c = img.at(x, y);
      // Like the 24-bit TGA, the colour is multiplied by alpha, as if drawn on black.
      row[static_cast<size_t>(x) * 3 + 0] = toByte(c.r * c.a);
      row[static_cast<size_t>(x) * 3 + 1] = toByte(c.g * c.a);
      row[static_cast<size_t>(x) * 3 + 2] = toByte(c.b * c.a);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

bool writePng(const std::string& path, const Image& img) {
  File f = openForWrite(path);
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // On a libpng error, control jumps back here; the structs are freed, and File closes the file on
  // return.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.w), static_cast<png_uint_32>(img.h), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(static_cast<size_t>(img.w) * 4);
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      const Rgba& c = img.at(x, y);
      // PNG gets straight colour and alpha, not multiplied.
      row[static_cast<size_t>(x) * 4 + 0] = toByte(c.r);
      row[static_cast<size_t>(x) * 4 + 1] = toByte(c.g);
      row[static_cast<size_t>(x) * 4 + 2] = toByte(c.b);
      row[static_cast<size_t>(x) * 4 + 3] = toByte(c.a);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool writeCur(const std::string& path, const Image& img, int hotX, int hotY) {
  const int w = img.w, h = img.h;
  // Mask rows use 1 bit per pixel, padded to whole 32-bit words: width 32 gives 4 bytes, width 33
  // gives 8.
  const int maskStride = ((w + 31) / 32) * 4;
  // The DIB size is a 40-byte header, 4 bytes per pixel, and the mask: for 32 x 32 that is 40 +
  // 4096 + 128 = 4264.
  const uint32_t dibSize = static_cast<uint32_t>(40 + w * h * 4 + maskStride * h);
  std::vector<uint8_t> out;
  put16(out, 0);  // reserved
  put16(out, 2);  // cursor
  put16(out, 1);  // one image
  // The directory entry stores width and height in one byte each.
  out.push_back(static_cast<uint8_t>(w));
  out.push_back(static_cast<uint8_t>(h));
  out.push_back(0);  // no palette
  out.push_back(0);
  // In a cursor directory, the two fields that icons use for planes and bit count hold the hot
  // spot instead.
  put16(out, hotX);
  put16(out, hotY);
  put32(out, dibSize);
  put32(out, 22);  // the DIB follows the 6 + 16 byte directory
  // BITMAPINFOHEADER: height counts the colour and the AND mask together.
  put32(out, 40);
  put32(out, static_cast<uint32_t>(w));
  // The height counts the colour rows and the AND-mask rows together, so it is doubled.
  put32(out, static_cast<uint32_t>(h * 2));
  // One plane, 32 bits per pixel, no compression, the image data size, then zero for resolution
  // and palette counts.
  put16(out, 1);
  put16(out, 32);
  put32(out, 0);
  put32(out, static_cast<uint32_t>(w * h * 4 + maskStride * h));
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  // DIB rows run bottom-up; fully transparent pixels are stored black, as in the 32-bit TGA.
  for (int y = h - 1; y >= 0; --y)  // bottom-up rows
    for (int x = 0; x < w; ++x) {
      const Rgba& c = img.at(x, y);
      const uint8_t a = toByte(c.a);
      out.push_back(a ? toByte(c.b) : 0);
      out.push_back(a ? toByte(c.g) : 0);
      out.push_back(a ? toByte(c.r) : 0);
      out.push_back(a);
    }
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(static_cast<size_t>(maskStride), 0);
    for (int x = 0; x < w; ++x)
      if (toByte(img.at(x, y).a) == 0)
        row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return writeAll(path, out);
}
