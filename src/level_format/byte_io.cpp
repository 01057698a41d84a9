// SPDX-License-Identifier: MIT
// The byte writer and the whole-file read of the level and progress files.
#include "level_format/byte_io.h"

#include <algorithm>
#include <string>

#include "shell/files.h"

std::vector<uint8_t> readFileBytes(std::string_view path) {
  if (path.empty()) return {};
  const std::string name(path);
  FileBlock block;
  long length = 0;
  // A failed read, a null block and a zero length all give the same empty result, so a missing
  // file and an empty one look alike.
  if (fileReadAll(name.c_str(), block, length) != 0 || !block || length <= 0) return {};
  return {block.get(), block.get() + length};
}

void ByteWriter::low(int value, int n) {
  const auto v = static_cast<uint32_t>(value);
  // low(0x1234, 2) appends 0x12 then 0x34. A negative value writes its two's-complement low bytes.
  for (int k = n - 1; k >= 0; --k) bytes.push_back(static_cast<uint8_t>((v >> (8 * k)) & 0xFFu));
}

void ByteWriter::saturated(int value, int n) {
  // For n = 2 the top is 65535, so 70000 writes FF FF and -5 writes 00 00.
  const int top = static_cast<int>((1u << (8 * n)) - 1u);
  low(std::clamp(value, 0, top), n);
}

void ByteWriter::string(const char* text) {
  for (const char* c = text; *c; ++c) bytes.push_back(static_cast<uint8_t>(*c));
  bytes.push_back(0);
}
