// Rest: when the picture has stopped changing, composing it again every step only finds the same
// pixels. After REST_AFTER composed frames in a row with nothing new, a frame is composed once
// every REST_STRIDE steps instead (ten times a second) until input arrives or a composed frame
// shows something new; the update steps themselves run as before. Whatever starts to move by
// itself while at rest shows at most REST_STRIDE steps late, and from then on at every step.
#pragma once
#include <cstdint>
#include <vector>

class Sprite;

class FrameRest {
 public:
  static constexpr int REST_AFTER = 25;   // composed frames: half a second of stillness
  static constexpr int REST_STRIDE = 5;  // steps between composed frames at rest

  // Whether the frame after `steps` more update steps must be composed; `input` is true when a
  // message arrived since the last composed frame.
  bool wantsCompose(bool input, int steps);
  // After composing: the picture as composed (a 16-bit sprite of any size).
  void composed(const Sprite& frame);
  bool atRest() const { return stillFrames_ >= REST_AFTER; }

 private:
  std::vector<uint16_t> last_;  // the previous composed picture, tightly packed
  int lastWidth_ = 0, lastHeight_ = 0;
  int stillFrames_ = 0;
  int stepsSinceCompose_ = 0;
};
