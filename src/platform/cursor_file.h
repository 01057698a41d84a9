// SPDX-License-Identifier: MIT
// Reads a Windows cursor file (.cur): an icon directory of type 2 whose first image is a DIB
// (XOR colour plane plus AND transparency mask, height doubled) at 1, 4, 8, 24 or 32 bits per
// pixel. Embedded PNG images are refused. Every count, offset and size is checked against the
// bytes, so any file either parses or is refused; the caller then keeps the default cursor.
#pragma once
#include <cstdint>
#include <span>

#include "platform/platform.h"

// Largest cursor side accepted; real cursors are 32 to 256 pixels.
inline constexpr int CURSOR_MAX_SIDE = 256;

[[nodiscard]] bool parseCursorFile(std::span<const uint8_t> bytes, CursorImage& out);
