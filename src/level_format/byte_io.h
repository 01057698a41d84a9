// SPDX-License-Identifier: MIT
// Big-endian numbers and NUL-terminated names written to a byte buffer, and whole files read: the
// one byte order the level maps and the progress files share. They are read with ByteReader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/byte_reader.h"

// The whole of a file through the game's paths; empty when it is missing, empty or unreadable.
std::vector<uint8_t> readFileBytes(std::string_view path);

// Appends numbers in file order.
class ByteWriter {
 public:
  // The n low bytes of `value`, most significant first.
  void low(int value, int n);
  // `value` held to what n (1..3) bytes can say (0 .. 2^(8n) - 1), most significant first.
  void saturated(int value, int n);
  // The text and its NUL.
  void string(const char* text);
  std::vector<uint8_t> bytes;
};
