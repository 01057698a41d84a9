// SPDX-License-Identifier: MIT
// Game controllers as the game sees them: as keys. The pad and the left stick are the arrow keys
// (held, they repeat as a keyboard's do), A is Enter, B Escape, Start Pause, X the wand's W, Y the
// undo's U, Back the help's F1, and the shoulder buttons Shift+Tab and Tab. So the menus and the
// board take a controller with no code of their own, and it mixes with the mouse and the keyboard
// at any moment. Both backends feed this translator: SDL from its game-controller events, the
// headless one from a test's script. Times are ms on the backend's clock.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/messages.h"

enum class PadButton : int {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  Up,
  Down,
  Left,
  Right,
  Count
};
enum class PadAxis : int { LeftX, LeftY };

// Stick positions run from -32768 to 32767 (negative: left, up).
inline constexpr int PAD_DEAD_ZONE = 8000;         // nearer the middle the stick is at rest
inline constexpr int PAD_PRESS_ZONE = 16000;       // further out it presses its direction
inline constexpr uint32_t PAD_REPEAT_DELAY = 400;  // ms a direction is held before it repeats
inline constexpr uint32_t PAD_REPEAT_EVERY = 110;  // ms between repeats

class ControllerInput {
 public:
  // A controller came or went (pad: the backend's id for it). A controller that goes lets go of
  // everything it held; a button from a pad never announced counts as an announcement.
  void added(int pad);
  void removed(int pad, uint32_t nowMs, std::deque<Message>& out);
  // A button went down or up; the same state twice in a row is ignored.
  void button(int pad, PadButton which, bool down, uint32_t nowMs, std::deque<Message>& out);
  // A stick axis moved. The stick presses the direction of its larger axis once it leaves the
  // press zone and lets go when it comes back into the dead zone.
  void axis(int pad, PadAxis which, int value, uint32_t nowMs, std::deque<Message>& out);
  // The repeats of held directions due by nowMs (at most one each: a late call does not flood).
  void poll(uint32_t nowMs, std::deque<Message>& out);
  // ms until the next repeat is due (0: now), -1 while no direction is held.
  int msUntilRepeat(uint32_t nowMs) const;
  // A backend's wait for messages of timeoutMs (-1: for ever), cut short to wake for the next
  // repeat of a held direction.
  int shortenWait(int timeoutMs, uint32_t nowMs) const;
  int padCount() const { return static_cast<int>(pads_.size()); }

 private:
  static constexpr size_t BUTTONS = static_cast<size_t>(PadButton::Count);
  struct Held {
    uint32_t key = 0;  // 0: nothing held
    uint32_t repeatAt = 0;
  };
  struct Pad {
    int id = 0;
    std::array<bool, BUTTONS> down{};
    std::array<Held, 4> pad{};  // Up, Down, Left, Right
    Held stick;
    int x = 0, y = 0;
  };
  Pad& padFor(int id);
  void press(Held& held, uint32_t key, uint32_t nowMs, std::deque<Message>& out);
  void release(Held& held, std::deque<Message>& out);
  std::vector<Pad> pads_;
};
