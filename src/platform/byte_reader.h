// SPDX-License-Identifier: MIT
// Little- and big-endian numbers read from a byte block: the one reader of every binary file the
// game opens (level maps, progress files, TGA and TVA pictures, WAV headers, cursors).
//
// One bounds rule: nothing outside the block is ever read. A number read at a position reads the
// bytes it lacks past the end as 0, and has() tells beforehand whether they are all there. The
// reads in file order (readBE, skip, skipString) take whole fields only: one that would pass the
// end leaves its field as it was and marks the reader short, and every read after it does too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  ByteReader(const uint8_t* bytes, size_t size) : bytes_(bytes, bytes ? size : 0) {}

  size_t size() const { return bytes_.size(); }
  // True when the n bytes at pos are all inside the block.
  bool has(size_t pos, size_t n) const { return pos <= bytes_.size() && n <= bytes_.size() - pos; }
  // The n bytes at pos as a block of their own (cut at the end of this one).
  ByteReader sub(size_t pos, size_t n) const {
    if (pos > bytes_.size()) return {};
    return ByteReader(bytes_.subspan(pos, n < bytes_.size() - pos ? n : bytes_.size() - pos));
  }

  // Numbers at a position; bytes past the end read as 0. n is 1..4.
  uint32_t u8(size_t pos) const { return pos < bytes_.size() ? bytes_[pos] : 0u; }
  // The byte k past pos; a position that would wrap around is past the end too.
  uint32_t u8At(size_t pos, size_t k) const { return k <= SIZE_MAX - pos ? u8(pos + k) : 0u; }
  uint32_t le(size_t pos, size_t n) const {
    uint32_t value = 0;
    if (has(pos, n)) {
      for (size_t k = 0; k < n; ++k) value |= uint32_t{bytes_[pos + k]} << (8 * k);
    } else {
      for (size_t k = 0; k < n; ++k) value |= u8At(pos, k) << (8 * k);
    }
    return value;
  }
  uint32_t be(size_t pos, size_t n) const {
    uint32_t value = 0;
    for (size_t k = 0; k < n; ++k) value = (value << 8) | u8At(pos, k);
    return value;
  }
  uint32_t u16le(size_t pos) const { return le(pos, 2); }
  uint32_t u24le(size_t pos) const { return le(pos, 3); }
  uint32_t u32le(size_t pos) const { return le(pos, 4); }

  // Reads in file order from the start of the block.
  // An n-byte (1..3) big-endian number into `field`.
  void readBE(int& field, size_t n) {
    if (!have(n)) return markShort();
    field = static_cast<int>(be(pos_, n));
    pos_ += n;
  }
  // Passes n bytes, or a name through its NUL (its text is not checked).
  void skip(size_t n) {
    if (!have(n)) return markShort();
    pos_ += n;
  }
  void skipString() {
    while (pos_ < bytes_.size()) {
      if (bytes_[pos_++] == 0) return;
    }
    markShort();
  }
  // True when the next n bytes in file order are all there.
  bool have(size_t n) const { return ok_ && has(pos_, n); }
  // False once any read or skip in file order ran past the end.
  bool ok() const { return ok_; }

 private:
  void markShort() {
    ok_ = false;
    pos_ = bytes_.size();
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};
