// SPDX-License-Identifier: MIT
// Numbers as the score displays show them.
#pragma once
#include <cstddef>

// Writes number with commas between groups of three digits ("999", "1,000", "12,345,678");
// numbers up to 999, negative ones included, are written plainly. Returns buffer.
char* formatThousands(char* buffer, size_t size, int number);
template <size_t N>
char* formatThousands(char (&buffer)[N], int number) {
  return formatThousands(buffer, N, number);
}
