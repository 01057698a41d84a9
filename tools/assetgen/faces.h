// SPDX-License-Identifier: MIT
// Font files the pictures are lettered with. Body text uses DejaVu from the font folder given on
// the command line; titles, headings, menu buttons and combo texts use one rounded display face.
#pragma once

// Full path of the display face's bold cut (set by the build).
inline const char* displayFace() { return PLOKS_DISPLAY_FONT; }
