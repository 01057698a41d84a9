// SPDX-License-Identifier: MIT
// A bounded, always NUL-terminated text field for records that hold names of fixed capacity.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// Folds only A..Z onto a..z, whatever the locale.
constexpr char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

constexpr bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

// Holds at most N - 1 characters.
template <size_t N>
class FixedString {
  static_assert(N >= 1);

 public:
  FixedString() = default;

  // Copies text; false (and the text truncated to capacity) when it did not fit.
  bool assign(std::string_view text) {
    size_t n = text.size() < N - 1 ? text.size() : N - 1;
    for (size_t i = 0; i < n; ++i) buf_[i] = text[i];
    buf_[n] = '\0';
    size_ = n;
    return n == text.size();
  }
  // Assigns only when the whole text fits; a name that does not fit must not alias another.
  bool assignWhole(std::string_view text) {
    if (text.size() > N - 1) return false;
    return assign(text);
  }
  void clear() { assign({}); }

  const char* c_str() const { return buf_.data(); }
  std::string_view view() const { return {buf_.data(), size_}; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  static constexpr size_t capacity() { return N - 1; }
  bool equalsNoCase(std::string_view other) const { return ::equalsNoCase(view(), other); }
  bool operator==(std::string_view other) const { return view() == other; }

 private:
  std::array<char, N> buf_{};
  size_t size_ = 0;
};
