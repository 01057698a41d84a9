// SPDX-License-Identifier: MIT
// Rest: when the picture has stopped changing, composing it again every step only finds the same
// pixels. After REST_AFTER composed frames in a row with nothing new, a frame is composed once
// every REST_STRIDE steps instead (ten times a second) until input arrives or a composed frame
// shows something new; the update steps themselves run as before. Whatever starts to move by
// itself while at rest shows at most REST_STRIDE steps late, and from then on at every step.
// A screen that keeps moving by itself (confetti over the main menu, sparks on the map) while
// nobody touches anything for IDLE_AFTER steps is shown ten times a second as well; the frames
// shown are those of the full rate, fewer of them, and the first input brings every step back.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/row_band.h"

class Sprite;

class FrameRest {
 public:
  static constexpr int REST_AFTER = 25;   // composed frames: half a second of stillness
  static constexpr int REST_STRIDE = 5;   // steps between composed frames at rest
  static constexpr int IDLE_AFTER = 250;  // steps without input: five seconds

  // Whether the frame after `steps` more update steps must be composed; `input` is true when a
  // message arrived since the last composed frame.
  bool wantsCompose(bool input, int steps);
  // After composing: the picture as composed (a 16-bit sprite of any size). Returns the rows that
  // differ from the picture composed before (all of them after a change of size).
  RowBand composed(const Sprite& frame);
  bool atRest() const { return stillFrames_ >= REST_AFTER || stepsSinceInput_ >= IDLE_AFTER; }
  // Steps the loop may let pass before it must wake for the next composed frame: at rest the
  // steps in between run together when it wakes (input wakes it at once), else 1.
  int stepsToSleep() const {
    return atRest() && stepsSinceCompose_ < REST_STRIDE ? REST_STRIDE - stepsSinceCompose_ : 1;
  }

 private:
  std::vector<uint16_t> last_;  // the previous composed picture, tightly packed
  int lastWidth_ = 0, lastHeight_ = 0;
  int stillFrames_ = 0;
  int stepsSinceCompose_ = 0;
  int stepsSinceInput_ = 0;
};
