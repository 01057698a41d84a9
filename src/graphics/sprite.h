// SPDX-License-Identifier: MIT
// Sprites: every image of the game in the 16-bit display format (the back buffer, every loaded
// picture, every off-screen work image), with optional animation frames stacked vertically and an
// optional alpha plane, plus every drawing operation onto them. Failure-log records of this layer
// carry the source name "sprite". Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/surface.h"

// Blit flags. OP_NORMAL, OP_MASK and OP_ALPHA all draw normally (through the alpha plane when the
// source has one); OP_ADD adds the source's channels to the destination's.
inline constexpr uint32_t OP_NORMAL = 0x01000000;
inline constexpr uint32_t OP_MASK = 0x00008000;
inline constexpr uint32_t OP_ALPHA = 0x80000000;
inline constexpr uint32_t OP_ADD = 0x08000000;

class Sprite {
 public:
  Sprite() = default;
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
  virtual ~Sprite();  // slot 0: frees the image (FreeImage)

  // --- Loading (sprite_load.cpp) ---
  // (Re)makes the image from `name` (and `maskName`): a blank width x (height * frames) image
  // when the name is empty or, for a sprite that already has a size, names no readable file.
  void LoadFromFile();
  // Replaces the alpha plane with the grey levels of `maskName`; a mask that is missing, larger
  // than the picture, or comes without pixels is ignored.
  void LoadMask();
  void FreeImage();
  // Makes `pixels` valid (a no-op for buffer sprites). The lock is kept between software draws.
  void Lock();
  void Unlock();
  bool isLocked() const { return pixels != nullptr; }

  // Makes the picture an animation of frameCount frames stacked vertically, shown over period
  // time units. Nothing happens when it already has frameCount frames (shared sprites are set up
  // by every owner), or when frameCount is not within 1..height or period is below 1.
  void Animate(int frameCount, int period);
  // The stored frame shown at time t: ((t mod frameSpan) * frames) / frameSpan.
  int FrameAt(int time) const;

  // --- Drawing; this sprite is the destination (blit.cpp and blit_*.cpp) ---
  // The whole source at (x, y).
  void Draw(int x, int y, Sprite* source, uint32_t flags, int time);
  // An unscaled source rectangle at (x, y).
  void DrawPart(int x, int y, int w, int h, Sprite* source, int sx, int sy, uint32_t flags,
                int time);
  // A source rectangle stretched into a destination rectangle; nothing for a size <= 0.
  void DrawScaled(int x, int y, int w, int h, Sprite* source, int sx, int sy, int sw, int sh,
                  uint32_t flags, int time);
  // The source through its alpha plane scaled by opacity (0..255): < 16 draws nothing, >= 240
  // draws it normally (frame 0).
  void DrawFaded(int x, int y, Sprite* source, int opacity, int time);
  // Draw, then copy the source's opacities into this sprite's alpha plane (when both have one).
  void DrawWithAlpha(int x, int y, Sprite* source);
  // DrawPart, then copy the source rectangle's opacities into this sprite's alpha plane.
  void DrawPartWithAlpha(int x, int y, Sprite* source, int sx, int sy, int w, int h);
  // colour is 0xAARRGGBB: alpha 1..239 blends, alpha 0 or >= 240 fills solid.
  void FillRect(int left, int top, int right, int bottom, uint32_t colour);
  // amount < 16 does nothing, 16..239 darkens, >= 240 fills black.
  void Darken(int left, int top, int right, int bottom, int amount);
  // A one-pixel line without its end point; colour is 0x00BBGGRR, or negative for the last
  // colour used.
  void DrawLine(int x1, int y1, int x2, int y2, int32_t colour);

  // Row offset, in rows, of the frame shown at time t.
  int FrameRowOffset(int time) const { return FrameAt(time) * height; }
  bool hasAlpha() const { return alphaPlane != nullptr; }

  // --- Fields ---
  std::string name;       // file the image comes from; the registry key; empty for work images
  std::string maskName;   // file whose grey levels become the alpha plane; empty for none
  int32_t frameSpan = 1;  // animation period in the caller's time units
  // The area drawing into this sprite may touch (right and bottom exclusive).
  int32_t clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
  int32_t width = 0;           // pixels per row
  int32_t height = 0;          // rows of one frame
  int32_t pitch = 0;           // bytes per row of pixels
  int32_t frames = 1;          // frame k occupies rows k * height .. (k + 1) * height - 1
  bool bMask = false;          // has pixels of value 0: drawn colour-keyed by the rectangle copy
  uint16_t* pixels = nullptr;  // valid while locked (always for buffer sprites), else null
  // width * height * frames opacities, row stride width; null for none.
  std::unique_ptr<uint8_t[]> alphaPlane;
  // The surface of width x (height * frames) pixels; null for a buffer sprite.
  std::unique_ptr<Surface> lpSurface;
  // A buffer sprite's own pixels (pitch = width * 2); null for a surface sprite.
  std::unique_ptr<uint16_t[]> pixelBuffer;

  // The general blit behind Draw, DrawPart and DrawScaled.
  void Blit(int x, int y, int w, int h, Sprite* source, int sx, int sy, int sw, int sh, int time,
            uint32_t flags);

 private:
  // A zero-filled image of width x (height * frames): a surface unless withSurface is false or
  // none can be made, else a buffer sprite.
  void MakeBlankImage(bool withSurface = true);
  void SetClipToImage();
};

// --- The image registry: every live sprite and font, loaded once per file name and shared ---

// The sprite of that file name (ignoring ASCII case), loaded and registered on first use; with
// reload, an existing one is read again. Null for a null or empty name. A null maskName derives
// the mask file from the name (see DeriveMaskName).
Sprite* LoadSprite(const char* name, const char* maskName = nullptr, bool reload = false);
// A new registered sprite of width x height, loaded from name (a blank image for "").
Sprite* CreateSprite(int width, int height, const char* name);
// CreateSprite plus a width x height alpha plane filled with opacity.
Sprite* CreateAlphaSprite(int width, int height, const char* name, uint8_t opacity);
// Removes the image from the registry and deletes it; nothing when it is not registered.
void DestroyImage(Sprite* image);
// "DATA\BACK\puzzle.jpg" -> "DATA\BACK\_puzzle.tga"; "glow" -> "\_glow.tga".
std::string DeriveMaskName(std::string_view name);
