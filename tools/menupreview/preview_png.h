// Writes a 5-6-5 frame as a compressed 8-bit RGB PNG (the colours exactly as the display shows
// them), small enough to keep in the repository.
#pragma once
#include <cstdint>
#include <string>

// pitch in pixels; false when the file cannot be written.
bool writePreviewPng(const std::string& path, const uint16_t* pixels, int width, int height,
                     int pitch);
