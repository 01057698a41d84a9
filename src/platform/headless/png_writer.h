// SPDX-License-Identifier: MIT
// Writes 16-bit frames as PNG files for people to look at (8-bit RGB, uncompressed deflate).
#pragma once
#include <cstdint>
#include <string>

#include "platform/platform.h"

// pitch in pixels. False when the file cannot be written.
[[nodiscard]] bool writePng16(const std::string& hostPath, const uint16_t* pixels, int width,
                              int height, int pitch, PixelLayout layout);
