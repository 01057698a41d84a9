// SPDX-License-Identifier: MIT
#include "menus/format.h"

#include <cstdio>

// Negative numbers take the first branch and get no commas; 1234567 prints as 1,234,567 from
// 1234567 / 1000000, 1234567 / 1000 % 1000 and 1234567 % 1000.
char* formatThousands(char* buffer, size_t size, int number) {
  if (!buffer || size == 0) return buffer;
  if (number <= 999) std::snprintf(buffer, size, "%d", number);
  else if (number <= 999999) std::snprintf(buffer, size, "%d,%03d", number / 1000, number % 1000);
  else
    std::snprintf(buffer, size, "%d,%03d,%03d", number / 1000000, number / 1000 % 1000,
                  number % 1000);
  return buffer;
}
