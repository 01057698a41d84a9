// SPDX-License-Identifier: MIT
// Glyph rendering with FreeType: coverage images of single characters and plain text lines.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "image.h"

struct GlyphImage {
  Image coverage;  // white with coverage as alpha
  int left = 0;    // pen x to the image's left edge
  int top = 0;     // baseline to the image's top edge (positive up)
  float advance = 0;
};

class Face {
 public:
  Face(const std::string& file, int pixelHeight);
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  bool ok() const { return face_ != nullptr; }
  bool has(uint32_t codepoint) const;
  GlyphImage glyph(uint32_t codepoint) const;
  int ascender() const;   // pixels above the baseline
  int descender() const;  // pixels below the baseline (positive)
  // Emboldens every glyph by this many pixels (0 = none).
  void setEmbolden(float pixels) { embolden_ = pixels; }

 private:
  struct Lib;
  std::shared_ptr<Lib> lib_;
  void* face_ = nullptr;
  float embolden_ = 0;
};

// Draws an ASCII/Latin-1 line with its baseline at y.
void drawLine(Image& dst, const Face& face, float x, float y, const std::string& text, Rgba colour);
float lineWidth(const Face& face, const std::string& text);
// The Unicode character of a Windows-1252 byte (0 when the byte has none).
uint32_t cp1252(uint8_t byte);
