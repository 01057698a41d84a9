// SPDX-License-Identifier: MIT
#include "app/frame_rest.h"

#include "graphics/sprite.h"
#include "graphics/surface.h"

bool FrameRest::wantsCompose(bool input, int steps) {
  // stepsSinceInput_ stops growing once it reaches IDLE_AFTER, so it cannot overflow during a long
  // idle. Input resets both it and stillFrames_, which ends rest at once. At rest, with 3 steps
  // since the last compose, 2 more steps reach REST_STRIDE and the frame is composed.
  stepsSinceCompose_ += steps;
  if (stepsSinceInput_ < IDLE_AFTER) stepsSinceInput_ += steps;
  if (input) stillFrames_ = stepsSinceInput_ = 0;
  return !atRest() || stepsSinceCompose_ >= REST_STRIDE;
}

RowBand FrameRest::composed(const Sprite& frame) {
  stepsSinceCompose_ = 0;
  const uint16_t* pixels = frame.lpSurface ? frame.lpSurface->data() : frame.pixelBuffer.get();
  const int pitch = frame.lpSurface ? frame.lpSurface->pitch() : frame.pitch;
  // A missing or empty picture is reported as wholly changed and clears the stillness count.
  if (!pixels || frame.width <= 0 || frame.height <= 0) {
    stillFrames_ = 0;
    return RowBand::whole(frame.height > 0 ? frame.height : 0);
  }
  const bool sameShape = lastWidth_ == frame.width && lastHeight_ == frame.height;
  // After a change of size the copy is zeroed and the whole picture is reported, whatever the
  // comparison finds.
  if (!sameShape)
    last_.assign(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height), 0);
  RowBand band = keepChangedRows(last_.data(), pixels, frame.width, frame.height, pitch);
  if (!sameShape) band = RowBand::whole(frame.height);
  lastWidth_ = frame.width;
  lastHeight_ = frame.height;
  // An empty band (top == bottom) counts one more still frame; any change restarts the count.
  stillFrames_ = band.top == band.bottom ? stillFrames_ + 1 : 0;
  return band;
}
