// Big-endian numbers and NUL-terminated names over a byte buffer: the one byte order the level
// maps and the progress files share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The whole of a file through the game's paths; empty when it is missing, empty or unreadable.
std::vector<uint8_t> readFileBytes(std::string_view path);

// Reads numbers in file order. A read that would pass the end leaves its field as it was and marks
// the reader short; every later read does the same.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // An n-byte (1..3) big-endian number into `field`.
  void read(int& field, int n);
  // Passes n bytes, or a name through its NUL (its text is not checked).
  void skip(size_t n);
  void skipString();
  bool have(size_t n) const { return pos_ <= bytes_.size() && bytes_.size() - pos_ >= n; }
  // False once any read or skip ran past the end.
  bool ok() const { return ok_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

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
