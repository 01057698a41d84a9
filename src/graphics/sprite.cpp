// SPDX-License-Identifier: MIT
// The sprite record: storage, locking, animation frames, and the registry-level operations that
// load, create and destroy images.
#include "graphics/sprite.h"

#include <cstring>
#include <new>

#include "graphics/graph.h"
#include "graphics/image_registry.h"
#include "graphics/sprite_internal.h"
#include "shell/failure_log.h"

namespace {
constexpr const char* LOG_SOURCE = "sprite";
}

Sprite::~Sprite() { FreeImage(); }

// Unlocking comes first because Unlock reaches the surface through lpSurface, which the next line
// releases.
void Sprite::FreeImage() {
  if (isLocked()) Unlock();
  lpSurface.reset();
  pixels = nullptr;
  pixelBuffer.reset();
  alphaPlane.reset();
}

void Sprite::Lock() {
  if (!lpSurface) return;  // a buffer sprite's pixels are always valid
  uint16_t* memory = nullptr;
  int surfacePitch = 0;
  // On failure pitch keeps its old value; callers see the failure only as pixels being null.
  if (GCHECK_NAMED(lpSurface->Lock(memory, surfacePitch), DirectDrawErrorName) != DD_OK) {
    pixels = nullptr;  // no pixels: every draw treats the sprite as empty
    return;
  }
  pixels = memory;
  pitch = surfacePitch;
}

void Sprite::Unlock() {
  if (!lpSurface) return;
  pixels = nullptr;
  GCHECK_NAMED(lpSurface->Unlock(), DirectDrawErrorName);
}

void Sprite::Animate(int frameCount, int period) {
  // This early return stops a second owner's identical call from dividing height again: height 256
  // with Animate(4, 100) becomes 64, and a repeat would otherwise make it 16.
  if (frames == frameCount) return;
  // frameCount <= height keeps the divided height at least 1.
  if (frameCount < 1 || frameCount > height || period < 1) return;
  frames = frameCount;
  height /= frameCount;
  frameSpan = period;
}

int Sprite::FrameAt(int time) const {
  const int64_t span = frameSpan > 0 ? frameSpan : 1;
  // C++ % keeps the dividend's sign, so a negative time is moved up into 0..span - 1: frameSpan
  // 100, time -30 gives t = 70, and with 4 frames, frame (70 * 4) / 100 = 2.
  int64_t t = time % span;
  if (t < 0) t += span;
  // 64-bit, so t * frames cannot overflow for any int time and frame count.
  int64_t frame = (t * frames) / span;
  if (frame >= frames) frame = frames - 1;
  return frame < 0 ? 0 : static_cast<int>(frame);
}

void Sprite::SetClipToImage() {
  clipLeft = 0;
  clipTop = 0;
  clipRight = width;
  clipBottom = height;
}

void Sprite::MakeBlankImage(bool withSurface) {
  if (width <= 0 || height <= 0 || frames <= 0) return;
  // Without withSurface, or when no surface can be made, the code below builds a buffer sprite
  // instead.
  if (withSurface) lpSurface = CreateSpriteSurface(width, height * frames);
  if (lpSurface) {
    pitch = lpSurface->pitch();
    return;
  }
  // No surface: a buffer sprite with its own zero-filled pixels, drawn by the software paths.
  pitch = width * 2;
  const size_t count =
      static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(frames);
  // The () value-initialises the pixels to 0, and nothrow yields null instead of throwing.
  pixelBuffer.reset(new (std::nothrow) uint16_t[count]());
  pixels = pixelBuffer.get();
  if (!pixels) {  // out of memory: an empty sprite
    width = 0;
    height = 0;
    pitch = 0;
  }
}

std::string DeriveMaskName(std::string_view name) {
  const size_t slash = name.rfind('\\');
  std::string mask;
  // A name ending in the separator drops its directory: "DIR\" gives "\_" and then "\_.tga".
  if (slash != std::string_view::npos && slash + 1 < name.size())
    mask.assign(name.substr(0, slash));  // the directory part, without the separator
  mask += "\\_";
  mask += slash == std::string_view::npos ? name : name.substr(slash + 1);
  // Replace the extension, or add one when the file part has none.
  for (size_t i = mask.size(); i-- > 0;) {
    // The backward scan stops at the separator, so a dot in a directory name is never taken for an
    // extension.
    if (mask[i] == '\\') break;
    if (mask[i] == '.') {
      mask.resize(i + 1);
      mask += "tga";
      return mask;
    }
  }
  mask += ".tga";
  return mask;
}

Sprite* LoadSprite(const char* name, const char* maskName, bool reload) {
  if (!name || !*name) return nullptr;
  ImageRegistry& registry = imageRegistry();
  if (Sprite* existing = registry.find(name)) {
    // An existing sprite keeps its maskName; the maskName argument is used only when the sprite is
    // first registered.
    if (reload) {
      existing->FreeImage();
      existing->LoadFromFile();
    }
    return existing;
  }
  Sprite* sprite = registry.add(std::make_unique<Sprite>());
  sprite->name = name;
  sprite->maskName = maskName ? std::string(maskName) : DeriveMaskName(name);
  sprite->LoadFromFile();
  return sprite;
}

Sprite* CreateSprite(int width, int height, const char* name) {
  Sprite* sprite = imageRegistry().add(std::make_unique<Sprite>());
  sprite->name = name ? name : "";
  // A negative size is clamped to 0, and MakeBlankImage makes no image for a size of 0.
  sprite->width = width > 0 ? width : 0;
  sprite->height = height > 0 ? height : 0;
  sprite->LoadFromFile();
  return sprite;
}

Sprite* CreateAlphaSprite(int width, int height, const char* name, uint8_t opacity) {
  Sprite* sprite = CreateSprite(width, height, name);
  if (sprite->width > 0 && sprite->height > 0) {
    const size_t count = static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height);
    // The plane covers width x height opacities, one frame's worth; if allocation fails, the
    // sprite simply has no alpha plane.
    sprite->alphaPlane.reset(new (std::nothrow) uint8_t[count]);
    if (sprite->alphaPlane) std::memset(sprite->alphaPlane.get(), opacity, count);
  }
  return sprite;
}

void DestroyImage(Sprite* image) { imageRegistry().destroy(image); }
