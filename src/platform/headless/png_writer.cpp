// SPDX-License-Identifier: MIT
#include "platform/headless/png_writer.h"

#include <cstdio>
#include <vector>

namespace {

// The table is filled lazily on the first crc32 call. Entry 1 is zero only before filling, whereas
// entry 0 is zero either way.
uint32_t crcTable[256];

void fillCrcTable() {
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    crcTable[n] = c;
  }
}

// The register is inverted before and after, so a previous result can be passed back in to extend
// a running CRC.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  if (crcTable[1] == 0) fillCrcTable();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = crcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void putBE32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// The length is written first and kept out of the CRC, which covers only the type and data
// starting at start.
void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  putBE32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBE32(out, crc32(out.data() + start, out.size() - start));
}

// Expands a 5- or 6-bit channel to 8 bits.
uint8_t expand5(uint32_t v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
// The top bits are copied into the new low bits, so 0 stays 0 and the maximum becomes 255. For
// example, 63 gives 252 | 3 = 255; for five bits, 31 gives 248 | 7 = 255.
uint8_t expand6(uint32_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

}  // namespace

bool writePng16(const std::string& hostPath, const uint16_t* pixels, int width, int height,
                int pitch, PixelLayout layout) {
  if (width <= 0 || height <= 0 || !pixels) return false;
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  // Raw scanlines: filter byte 0, then RGB.
  std::vector<uint8_t> raw;
  // Each scanline is one filter byte plus 3 bytes per pixel.
  raw.reserve(h * (1 + w * 3));
  for (size_t y = 0; y < h; ++y) {
    raw.push_back(0);
    const uint16_t* row = pixels + y * static_cast<size_t>(pitch);
    for (size_t x = 0; x < w; ++x) {
      uint32_t p = row[x];
      // RGB565 takes 6 green bits at bit 5. The other layout takes 5-bit red at bit 10 and 5-bit
      // green at bit 5. Blue is the low 5 bits in both.
      if (layout == PixelLayout::RGB565) {
        raw.push_back(expand5((p >> 11) & 31));
        raw.push_back(expand6((p >> 5) & 63));
      } else {
        raw.push_back(expand5((p >> 10) & 31));
        raw.push_back(expand5((p >> 5) & 31));
      }
      raw.push_back(expand5(p & 31));
    }
  }
  // zlib stream of stored blocks (at most 65535 bytes each) and the Adler-32 of the raw bytes.
  std::vector<uint8_t> z = {0x78, 0x01};
  // Each stored block is its final flag, then the length and its one's complement, both
  // little-endian, then the bytes. For example, 150000 raw bytes make blocks of 65535, 65535 and
  // 18930, with only the third flagged last.
  for (size_t pos = 0; pos < raw.size() || raw.empty();) {
    size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
             raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
    if (last) break;
  }
  // The Adler-32 runs over the uncompressed scanlines and is appended big-endian after the last
  // block.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  putBE32(z, (b << 16) | a);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  putBE32(header, static_cast<uint32_t>(width));
  putBE32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", z);
  putChunk(png, "IEND", {});

  // A failed close also counts as failure, because buffered bytes may only be written there.
  FILE* f = std::fopen(hostPath.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  return (std::fclose(f) == 0) && ok;
}
