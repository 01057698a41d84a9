#include "app/frame_rest.h"

#include <cstring>

#include "graphics/sprite.h"
#include "graphics/surface.h"

bool FrameRest::wantsCompose(bool input, int steps) {
  stepsSinceCompose_ += steps;
  if (stepsSinceInput_ < IDLE_AFTER) stepsSinceInput_ += steps;
  if (input) stillFrames_ = stepsSinceInput_ = 0;
  return !atRest() || stepsSinceCompose_ >= REST_STRIDE;
}

void FrameRest::composed(const Sprite& frame) {
  stepsSinceCompose_ = 0;
  const uint16_t* pixels = frame.lpSurface ? frame.lpSurface->data() : frame.pixelBuffer.get();
  const int pitch = frame.lpSurface ? frame.lpSurface->pitch() : frame.pitch;
  if (!pixels || frame.width <= 0 || frame.height <= 0) {
    stillFrames_ = 0;
    return;
  }
  const size_t rowPixels = static_cast<size_t>(frame.width);
  const bool sameShape = lastWidth_ == frame.width && lastHeight_ == frame.height;
  if (!sameShape) last_.assign(rowPixels * static_cast<size_t>(frame.height), 0);
  bool same = sameShape;
  for (int y = 0; y < frame.height; ++y) {
    const auto* row =
        reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                          static_cast<size_t>(y) * static_cast<size_t>(pitch));
    uint16_t* kept = last_.data() + rowPixels * static_cast<size_t>(y);
    if (same && std::memcmp(kept, row, rowPixels * 2) == 0) continue;
    same = false;
    std::memcpy(kept, row, rowPixels * 2);
  }
  lastWidth_ = frame.width;
  lastHeight_ = frame.height;
  stillFrames_ = same ? stillFrames_ + 1 : 0;
}
